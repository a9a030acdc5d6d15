# A raspberry blown at a grown-up: a wet, rattling buzz through the lips, pitched like a child.
sox -n $F32 buzz.wav synth 0.55 square 95:80 tremolo 34 90 lowpass 1600 equalizer 420 1q +8 \
    fade 0.02 0.55 0.12
sox -n $F32 wet.wav synth 0.55 pinknoise bandpass 1200 0.8q tremolo 34 100 fade 0.02 0.55 0.12 vol 0.4
mix $OUT buzz.wav wet.wav
