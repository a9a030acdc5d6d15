# A banger goes off under someone's nose: a sharp crack, a deep boom that rolls away, and a rain of
# bits pattering down.
sox -n $F32 crack.wav synth 0.06 whitenoise highpass 900 fade 0 0.06 0.05
sox -n $F32 boom.wav synth 1.6 brownnoise lowpass 380 fade 0 1.6 1.4 vol 1.6
sox -n $F32 thud.wav synth 0.5 sine 70:28 fade 0 0.5 0.45
sox -n $F32 patter.wav synth 0.9 pinknoise highpass 2400 tremolo 23 90 fade 0.05 0.9 0.6 vol 0.3 pad 0.35
mix $OUT crack.wav boom.wav thud.wav patter.wav
