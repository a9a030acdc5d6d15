# A door is shut: a short creak, the thud of the door in its frame and the latch.
sox -n $F32 creak.wav synth 0.3 square 55:40 bandpass 1300 3q bandpass 1300 3q fade 0.05 0.3 0.1 vol 0.5
sox -n $F32 thud.wav synth 0.3 sine 85:50 fade 0 0.3 0.27 pad 0.28
sox -n $F32 knock.wav synth 0.08 brownnoise lowpass 900 fade 0 0.08 0.07 pad 0.28
sox -n $F32 latch.wav synth 0.025 whitenoise bandpass 2800 2q fade 0 0.025 0.02 vol 0.7 pad 0.3
mix $OUT creak.wav thud.wav knock.wav latch.wav
