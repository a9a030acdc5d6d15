# A fright: a sharp, breathy intake that jumps up, with a little voiced "uh!" caught in the throat.
sox -n $F32 breath.wav synth 0.22 pinknoise highpass 900 bandpass 2400 1q fade 0.01 0.22 0.1 vol 0.7
sox -n $F32 voice.wav synth 0.16 sawtooth 330:520 equalizer 800 1.5q +12 equalizer 2200 2q +8 lowpass 3200 \
    fade 0.01 0.16 0.08 vol 0.35 pad 0.03
mix $OUT breath.wav voice.wav
