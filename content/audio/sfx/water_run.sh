# A tap turned full on: a rush of water into the tub, steady, easing off as it is turned down.
sox -n $F32 rush.wav synth 2.0 pinknoise highpass 500 lowpass 4500 tremolo 13 20 fade 0.15 2.0 0.6 vol 0.6
sox -n $F32 gurgle.wav synth 2.0 brownnoise lowpass 700 tremolo 5 60 fade 0.2 2.0 0.7 vol 0.5
mix $OUT rush.wav gurgle.wav
