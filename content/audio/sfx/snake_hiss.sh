# A snake that does not want to be picked up: a long breathy hiss that swells, with a dry rattle of scales.
sox -n $F32 hiss.wav synth 1.2 whitenoise highpass 3200 lowpass 9000 fade q 0.25 1.2 0.4 vol 0.5
sox -n $F32 rattle.wav synth 0.5 brownnoise tremolo 30 90 bandpass 1400 3q fade 0.05 0.5 0.2 vol 0.25 pad 0.3
mix $OUT hiss.wav rattle.wav
