# A fire extinguisher let off: a hard gush of gas that thins out in short spurts.
sox -n $F32 gush.wav synth 2.2 whitenoise bandpass 1800 0.5q fade 0.02 2.2 0.6 vol 0.55
sox -n $F32 body.wav synth 2.2 pinknoise lowpass 900 tremolo 5 30 fade 0.05 2.2 0.8 vol 0.45
mix $OUT gush.wav body.wav
