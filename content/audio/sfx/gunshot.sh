# A rifle shot indoors: a hard crack, a short boom and the ring of the room after it.
sox -n $F32 crack.wav synth 0.05 whitenoise highpass 800 fade 0.003 0.05 0.045 vol 1.2
sox -n $F32 boom.wav synth 0.5 sine 120:40 fade 0 0.5 0.45 vol 0.9
sox -n $F32 tail.wav synth 1.0 pinknoise lowpass 1500 fade 0.02 1.0 0.95 vol 0.35
mix $OUT crack.wav boom.wav tail.wav
