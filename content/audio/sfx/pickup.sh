# Jasko takes something: a bright little blip that jumps up a fifth.
sox -n $F32 low.wav synth 0.07 square 784 lowpass 3000 fade 0.002 0.07 0.02 vol 0.5
sox -n $F32 high.wav synth 0.16 square 1175 lowpass 3500 fade t 0.002 0.16 0.13 vol 0.5 pad 0.06
mix $OUT low.wav high.wav
