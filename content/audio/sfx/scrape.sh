# Something heavy shoved or hauled over the ground: a grinding, juddering scrape that starts with a jerk.
sox -n $F32 drag.wav synth 0.8 brownnoise pinknoise remix 1,2 bandpass 500 0.9q tremolo 17 70 fade 0.03 0.8 0.25 vol 0.9
sox -n $F32 grit.wav synth 0.8 whitenoise bandpass 2600 2q tremolo 31 80 fade 0.05 0.8 0.3 vol 0.2
sox -n $F32 jerk.wav synth 0.08 sine 120:70 fade 0.008 0.08 0.07 vol 0.7
mix $OUT drag.wav grit.wav jerk.wav
