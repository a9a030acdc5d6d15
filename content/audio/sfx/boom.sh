# A small explosion: a sharp crack, a low thump and rumbling debris.
sox -n $F32 crack.wav synth 0.08 whitenoise fade 0.004 0.08 0.07 vol 0.9
sox -n $F32 thump.wav synth 0.6 sine 90:30 fade 0 0.6 0.5
sox -n $F32 rumble.wav synth 1.4 brownnoise lowpass 400 fade 0.05 1.4 1.1 vol 0.7
mix $OUT crack.wav thump.wav rumble.wav
