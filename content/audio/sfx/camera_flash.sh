# A flash going off: the whine of the charge rising, then a sharp pop and a hiss.
sox -n $F32 whine.wav synth 0.35 sine 1800-5200 fade 0.05 0.35 0.02 vol 0.12
sox -n $F32 pop.wav synth 0.25 whitenoise lowpass 3000 fade q 0.002 0.25 0.2 vol 0.8
sox whine.wav pop.wav $F32 $OUT
