# A paper party horn: a reedy, buzzing toot that wobbles up and sags at the end.
sox -n $F32 $OUT synth 0.6 square 430:520 tremolo 31 40 lowpass 2600 highpass 250 overdrive 4 \
    bend 0.35,-300,0.22 fade 0.02 0.6 0.12 vol 0.5
