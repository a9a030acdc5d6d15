# A cork or a bubble goes: a very short pitch drop with a click.
sox -n $F32 tone.wav synth 0.07 sine 1400:260 fade 0 0.07 0.06
sox -n $F32 click.wav synth 0.008 whitenoise highpass 1000 fade 0 0.008 0.007 vol 0.5
mix $OUT tone.wav click.wav
