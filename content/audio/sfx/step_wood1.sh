# A shoe on a wooden floor: a short knock over the thump of the boards.
sox -n $F32 thump.wav synth 0.14 sine 95:63 fade 0 0.14 0.126
sox -n $F32 knock.wav synth 0.05 brownnoise bandpass 700 1.2q lowpass 3000 fade 0 0.05 0.045
mix $OUT thump.wav knock.wav
