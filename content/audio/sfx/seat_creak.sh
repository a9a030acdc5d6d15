# A wooden seat takes someone's weight, or gives it back: a slow, dry creak of the joints and a soft
# bump of the seat.
sox -n $F32 creak.wav synth 0.42 square 48:36 tremolo 19 60 bandpass 1100 4q bandpass 1100 4q fade 0.06 0.42 0.16 vol 0.45
sox -n $F32 bump.wav synth 0.12 sine 110:70 fade 0 0.12 0.1 vol 0.7 pad 0.05
mix $OUT creak.wav bump.wav
