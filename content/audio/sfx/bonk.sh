# A knock on a hard head: a hollow wooden tone that drops in pitch, with a sharp click on top.
sox -n $F32 tone.wav synth 0.35 sine 420:160 sine 930:380 remix 1,2 fade l 0 0.35 0.33
sox -n $F32 click.wav synth 0.02 whitenoise lowpass 3500 fade 0 0.02 0.018 vol 0.6
mix $OUT tone.wav click.wav
