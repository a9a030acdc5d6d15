# The microwave's bell: one bright ding that rings out.
sox -n $F32 bell.wav synth 1.2 sine 1760 sine 4400 remix 1,2 fade t 0.004 1.2 1.1 vol 0.5
sox -n $F32 tick.wav synth 0.01 whitenoise highpass 2000 fade 0.001 0.01 0.008 vol 0.3
mix $OUT bell.wav tick.wav
