# A tiptoe on a wooden floor, the other foot: a little lower than the first.
sox -n $F32 thump.wav synth 0.11 sine 64:42 fade 0 0.11 0.099
sox -n $F32 knock.wav synth 0.05 brownnoise bandpass 340 1.2q lowpass 800 fade 0 0.05 0.045
mix $OUT thump.wav knock.wav
