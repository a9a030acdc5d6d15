# Getting up from a wooden stool: its legs scrape back over the tiles with a short rising creak.
sox -n $F32 scrape.wav synth 0.28 brownnoise bandpass 1300 3q tremolo 46 70 fade 0.02 0.28 0.12 vol 0.8
sox -n $F32 creak.wav synth 0.18 square 170:240 tremolo 34 80 bandpass 950 2q lowpass 2400 \
    fade 0.02 0.18 0.08 vol 0.3 pad 0.08 0
mix $OUT scrape.wav creak.wav
