# An old telephone's bell: two clappers trilling fast for a moment.
sox -n $F32 trill.wav synth 0.8 square 1046 square 1318 remix 1,2 tremolo 20 100 lowpass 5000 fade 0.01 0.8 0.08 vol 0.25
mix $OUT trill.wav
