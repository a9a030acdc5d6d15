# Someone shouts at Jasko: a short "he-EY!" from a buzzing, brassy voice that leaps up and drops back.
sox -n $F32 up.wav synth 0.09 sawtooth 235:335
sox -n $F32 down.wav synth 0.26 sawtooth 335:275
sox up.wav down.wav $F32 voice.wav equalizer 580 1.2q +12 equalizer 1850 2q +12 equalizer 2600 3q +6 \
    highpass 160 overdrive 6 fade 0.015 0.35 0.12
sox -n $F32 horn.wav synth 0.3 square 335:300 lowpass 1800 fade 0.02 0.3 0.15 vol 0.25 pad 0.07
mix $OUT voice.wav horn.wav
