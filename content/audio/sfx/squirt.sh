# A spray can squirting: a sputtering hiss that thickens as the foam comes.
sox -n $F32 hiss.wav synth 0.7 whitenoise bandpass 2400 0.7q tremolo 17 60 fade 0.02 0.7 0.2 vol 0.5
sox -n $F32 body.wav synth 0.7 pinknoise lowpass 1200 fade 0.1 0.7 0.3 vol 0.4
mix $OUT hiss.wav body.wav
