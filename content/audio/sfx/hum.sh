# A microwave running: a low mains hum with a faint whir of the turntable.
sox -n $F32 hum.wav synth 2.4 sine 100 sine 200 remix 1,2 tremolo 3 10 fade 0.1 2.4 0.2 vol 0.35
sox -n $F32 whir.wav synth 2.4 brownnoise lowpass 900 tremolo 1.5 40 fade 0.2 2.4 0.3 vol 0.2
mix $OUT hum.wav whir.wav
