# A balloon blown one puff too far: a sharp rubbery bang and a flap of torn skin falling after it.
sox -n $F32 bang.wav synth 0.12 whitenoise lowpass 5000 fade 0 0.12 0.1 vol 0.9
sox -n $F32 thump.wav synth 0.18 sine 140:50 fade 0 0.18 0.15 vol 0.6
sox -n $F32 flap.wav synth 0.25 pinknoise bandpass 700 2q tremolo 24 80 fade 0.02 0.25 0.15 vol 0.2 pad 0.12
mix $OUT bang.wav thump.wav flap.wav
