# A door is opened: the latch clicks, then the hinge creaks.
sox -n $F32 latch.wav synth 0.03 whitenoise bandpass 2500 2q fade 0 0.03 0.025
sox -n $F32 creak.wav synth 0.9 square 38:62 bandpass 1400 3q bandpass 1400 3q tremolo 5 40 fade 0.15 0.9 0.3 pad 0.08
mix $OUT latch.wav creak.wav
