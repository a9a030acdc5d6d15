# A small boy's howl: a long "waa-aah" that wobbles up, hangs and sobs down again, then a sniff.
sox -n $F32 waa.wav synth 1.1 sawtooth 430:560 tremolo 7 35 equalizer 800 1.2q +12 equalizer 2300 2q +10 \
    lowpass 4800 fade 0.04 1.1 0.3
sox -n $F32 sob.wav synth 0.5 sawtooth 520:380 tremolo 11 50 equalizer 800 1.2q +10 lowpass 4200 \
    fade 0.02 0.5 0.2 pad 1.05
sox -n $F32 sniff.wav synth 0.16 pinknoise bandpass 2500 1.5q fade 0.03 0.16 0.08 vol 0.35 pad 1.7
mix $OUT waa.wav sob.wav sniff.wav
