# The focus moves to another reel: a short wooden click.
sox -n $F32 $OUT synth 0.05 sine 1800 fade t 0.001 0.05 0.045 vol 0.6 lowpass 4000 pad 0 0.02
