# An old twin-bell alarm clock: a fast hammering of two bright bells.
sox -n $F32 bells.wav synth 1.6 square 2200 square 2640 remix 1,2 tremolo 22 100 lowpass 6000 fade 0.01 1.6 0.15 vol 0.3
mix $OUT bells.wav
