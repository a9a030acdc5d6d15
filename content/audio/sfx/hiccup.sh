# A tipsy hiccup: a short voiced gulp that jumps up in pitch, with a click of the throat at its start.
sox -n $F32 gulp.wav synth 0.14 sawtooth 180:420 equalizer 900 1q +8 lowpass 2400 fade 0.004 0.14 0.07 vol 0.6
sox -n $F32 click.wav synth 0.01 whitenoise highpass 1500 fade 0 0.01 0.009 vol 0.4
mix $OUT click.wav gulp.wav
