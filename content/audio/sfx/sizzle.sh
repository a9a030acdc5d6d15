# Something on a hot plate: hissing noise, crackling unevenly, fading out.
sox -n $F32 hiss.wav synth 1.6 whitenoise highpass 2500 lowpass 9000 tremolo 7 60 fade 0.05 1.6 0.7 vol 0.5
sox -n $F32 crackle.wav synth 1.6 whitenoise highpass 1500 tremolo 53 95 tremolo 19 90 fade 0.05 1.6 0.8
mix $OUT hiss.wav crackle.wav
