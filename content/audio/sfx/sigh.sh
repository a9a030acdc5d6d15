# A sigh of contentment: a breathy, voiced "haaah" that sinks as the air runs out.
sox -n $F32 breath.wav synth 0.8 pinknoise bandpass 1100 0.8q fade 0.08 0.8 0.45 vol 0.45
sox -n $F32 voice.wav synth 0.7 sawtooth 170:120 equalizer 700 1.2q +12 equalizer 1200 2q +6 lowpass 1800 \
    tremolo 5 15 fade 0.1 0.7 0.4 vol 0.25 pad 0.05
mix $OUT breath.wav voice.wav
