# Someone is sick: a rising retch from the throat, then a wet splatter on the tiles.
sox -n $F32 retch.wav synth 0.45 sawtooth 150:95 equalizer 700 1.5q +10 overdrive 8 tremolo 23 70 fade 0.05 0.45 0.1 vol 0.5
sox -n $F32 splat.wav synth 0.5 brownnoise lowpass 1600 fade 0 0.5 0.42 pad 0.4
mix $OUT retch.wav splat.wav
