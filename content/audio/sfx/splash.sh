# Something lands in water: a burst of spray that darkens as it falls, and bubbles rising after it.
sox -n $F32 spray.wav synth 0.8 pinknoise lowpass 5000 bend 0.05,-700,0.5 fade 0.004 0.8 0.7
sox -n $F32 plunge.wav synth 0.2 sine 160:60 fade 0 0.2 0.18 vol 0.7
sox -n $F32 bub1.wav synth 0.05 sine 500:1200 fade 0 0.05 0.04 vol 0.3 pad 0.35
sox -n $F32 bub2.wav synth 0.04 sine 650:1500 fade 0 0.04 0.035 vol 0.25 pad 0.48
sox -n $F32 bub3.wav synth 0.05 sine 420:1000 fade 0 0.05 0.04 vol 0.25 pad 0.6
mix $OUT spray.wav plunge.wav bub1.wav bub2.wav bub3.wav
