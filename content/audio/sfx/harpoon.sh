# The harpoon gun: a compressed-air thump and the line whizzing off after the harpoon.
sox -n $F32 thump.wav synth 0.18 sine 90:40 fade 0.002 0.18 0.12 overdrive 10 vol 0.9
sox -n $F32 whizz.wav synth 0.5 whitenoise bandpass 3600 1.2q fade 0.01 0.5 0.3 vol 0.35 pad 0.08
mix $OUT thump.wav whizz.wav
