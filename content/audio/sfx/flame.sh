# Lighter fluid catching: a soft whump of air, then a roaring rush of flame that settles to a crackle.
sox -n $F32 whump.wav synth 0.4 sine 120:45 fade 0 0.4 0.3 vol 0.8
sox -n $F32 roar.wav synth 1.6 brownnoise lowpass 1400 tremolo 9 40 fade 0.03 1.6 1.0 vol 0.7
sox -n $F32 crackle.wav synth 1.6 whitenoise highpass 2000 tremolo 41 95 tremolo 13 80 fade 0.3 1.6 0.6 vol 0.35
mix $OUT whump.wav roar.wav crackle.wav
