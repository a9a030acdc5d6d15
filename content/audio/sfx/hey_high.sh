# A higher voice calls out in a temper, a woman's or a boy's: a short, sharp "he-EY!" that leaps up and
# drops back.
sox -n $F32 up.wav synth 0.08 sawtooth 360:500
sox -n $F32 down.wav synth 0.24 sawtooth 500:420
sox up.wav down.wav $F32 voice.wav equalizer 850 1.2q +12 equalizer 2300 2q +12 equalizer 3200 3q +6 \
    highpass 250 overdrive 4 fade 0.015 0.32 0.12
mix $OUT voice.wav
