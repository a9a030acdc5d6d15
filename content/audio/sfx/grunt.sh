# The neighbour boils over: a low, rough "hrrmph" through clenched teeth, falling as it runs out.
sox -n $F32 voice.wav synth 0.6 sawtooth 118:88 tremolo 33 55 equalizer 560 1.5q +14 equalizer 980 2q +10 \
    lowpass 2400 overdrive 8 fade 0.03 0.6 0.25
sox -n $F32 breath.wav synth 0.6 pinknoise bandpass 700 1q fade 0.02 0.6 0.3 vol 0.15
mix $OUT voice.wav breath.wav
