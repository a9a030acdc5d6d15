# Something soft and wet hits a face: a thick burst of noise over a low thump, and a drip or two.
sox -n $F32 body.wav synth 0.4 brownnoise lowpass 1600 fade 0.002 0.4 0.36 tremolo 28 40
sox -n $F32 thump.wav synth 0.16 sine 130:45 fade 0 0.16 0.14
sox -n $F32 drip1.wav synth 0.06 sine 900:1500 fade 0 0.06 0.05 vol 0.25 pad 0.42
sox -n $F32 drip2.wav synth 0.05 sine 1100:1800 fade 0 0.05 0.045 vol 0.18 pad 0.61
mix $OUT body.wav thump.wav drip1.wav drip2.wav
