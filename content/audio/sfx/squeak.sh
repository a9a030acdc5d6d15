# A startled rat: three quick high squeaks, each bending up.
sox -n $F32 one.wav synth 0.09 sine 2600:3600 fade 0.005 0.09 0.03 pad 0 0.06
sox -n $F32 two.wav synth 0.07 sine 2900:3900 fade 0.005 0.07 0.03 pad 0 0.05
sox -n $F32 three.wav synth 0.12 sine 2400:3700 fade 0.005 0.12 0.05
sox one.wav two.wav three.wav $F32 $OUT vol 0.6 fade 0.01 pad 0.02 0
