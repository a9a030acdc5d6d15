# Breath blown into a balloon: a rubbery squeal that climbs as it stretches.
sox -n $F32 squeal.wav synth 1.3 sawtooth 180:620 lowpass 1400 tremolo 14 40 fade 0.05 1.3 0.08 vol 0.5
sox -n $F32 breath.wav synth 1.3 pinknoise bandpass 900 2q fade 0.1 1.3 0.1 vol 0.3
mix $OUT squeal.wav breath.wav
