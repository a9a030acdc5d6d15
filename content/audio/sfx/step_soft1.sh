# A tiptoe on a wooden floor: only a muffled pat.
sox -n $F32 thump.wav synth 0.11 sine 70:46 fade 0 0.11 0.099
sox -n $F32 knock.wav synth 0.05 brownnoise bandpass 380 1.2q lowpass 900 fade 0 0.05 0.045
mix $OUT thump.wav knock.wav
