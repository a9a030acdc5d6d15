# Something swung past quickly: a swell of noise whose colour rises and falls as it passes.
sox -n $F32 $OUT synth 0.55 pinknoise highpass 300 lowpass 5000 bend 0,700,0.22 0.25,-1100,0.28 fade q 0.22 0.55 0.3
