# An angle grinder biting into metal: a high motor whine that rises as it spins up, with a gritty
# scream of sparks on top, cut off at the end.
sox -n $F32 whine.wav synth 2.2 sawtooth 1800-2600 lowpass 5000 tremolo 31 20 fade 0.15 2.2 0.2 vol 0.35
sox -n $F32 grit.wav synth 2.2 whitenoise highpass 3000 tremolo 47 70 fade 0.4 2.2 0.3 vol 0.4
mix $OUT whine.wav grit.wav
