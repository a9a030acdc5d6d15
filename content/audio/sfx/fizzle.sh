# A wick that will not take: a damp little hiss that sputters twice and dies.
sox -n $F32 $OUT synth 0.8 whitenoise highpass 3000 lowpass 8000 tremolo 9 80 fade 0.02 0.8 0.5 vol 0.35
