# Wings beating: a quick train of soft thumps of low noise, fading as the bird goes.
sox -n $F32 flap.wav synth 0.09 brownnoise lowpass 700 fade q 0.01 0.09 0.07 pad 0 0.03
sox flap.wav flap.wav flap.wav flap.wav flap.wav flap.wav flap.wav flap.wav $F32 $OUT fade 0 0.96 0.5 vol 0.9
