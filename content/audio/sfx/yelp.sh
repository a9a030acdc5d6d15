# A lap dog's yelp: two short, sharp rising squeaks, the second higher.
sox -n $F32 y1.wav synth 0.12 sawtooth 900:1500 equalizer 1800 1.5q +10 lowpass 4500 fade 0.005 0.12 0.05 vol 0.7
sox -n $F32 y2.wav synth 0.16 sawtooth 1100:1900 equalizer 2100 1.5q +10 lowpass 5000 fade 0.005 0.16 0.08 vol 0.8 pad 0.16
mix $OUT y1.wav y2.wav
