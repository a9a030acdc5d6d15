# A shoe on a wooden floor, the other foot: a little lower than the first.
sox -n $F32 thump.wav synth 0.15 sine 85:56 fade 0 0.15 0.135
sox -n $F32 knock.wav synth 0.05 brownnoise bandpass 620 1.2q lowpass 2800 fade 0 0.05 0.045
mix $OUT thump.wav knock.wav
