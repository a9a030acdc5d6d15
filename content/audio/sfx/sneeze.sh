# A sneeze builds and bursts: two rising "ah"s, a held breath, and a spray of a "choo".
sox -n $F32 ah1.wav synth 0.28 sawtooth 250:290 equalizer 760 1.2q +12 equalizer 1250 2q +10 lowpass 3000 \
    fade 0.06 0.28 0.08 vol 1.0
sox -n $F32 ah2.wav synth 0.32 sawtooth 290:360 equalizer 760 1.2q +12 equalizer 1250 2q +10 lowpass 3000 \
    fade 0.05 0.32 0.06 vol 1.2 pad 0.45
sox -n $F32 choo.wav synth 0.3 whitenoise bandpass 3800 1.5q fade 0.004 0.3 0.22 vol 0.6 pad 1.12
sox -n $F32 oo.wav synth 0.22 sawtooth 330:220 equalizer 320 1.2q +12 equalizer 820 2q +8 lowpass 1800 \
    fade 0.01 0.22 0.15 vol 0.5 pad 1.15
mix $OUT ah1.wav ah2.wav choo.wav oo.wav
