# The old bull wakes in a temper: a deep bellow that swells and breaks off in a snort.
sox -n $F32 voice.wav synth 1.1 sawtooth 92:70 tremolo 9 40 equalizer 380 1.5q +12 lowpass 1400 overdrive 6 fade 0.15 1.1 0.4
sox -n $F32 snort.wav synth 0.2 pinknoise bandpass 600 1q fade 0.01 0.2 0.12 vol 0.6 pad 1.0
mix $OUT voice.wav snort.wav
