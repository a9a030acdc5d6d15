# A mousetrap springs: a hard wooden clack with a metallic ring after it.
sox -n $F32 clack.wav synth 0.03 whitenoise bandpass 2200 1.2q fade 0 0.03 0.028 vol 1.4
sox -n $F32 knock.wav synth 0.08 sine 520:180 fade 0 0.08 0.07
sox -n $F32 ring.wav synth 0.3 sine 3100 sine 4650 fade 0 0.3 0.28 vol 0.12
mix $OUT clack.wav knock.wav ring.wav
