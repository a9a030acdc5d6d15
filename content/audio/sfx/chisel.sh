# A chisel on marble: a bright clink with a short ringing tail and a crumble of grit.
sox -n $F32 clink.wav synth 0.3 sine 2600 sine 3900 fade q 0.001 0.3 0.28 vol 0.5
sox -n $F32 grit.wav synth 0.15 whitenoise highpass 2000 fade q 0.001 0.15 0.12 vol 0.3
mix $OUT clink.wav grit.wav
