# A match struck on the box: a rasp, and the head catching with a soft whoomph.
sox -n $F32 rasp.wav synth 0.18 whitenoise highpass 1800 lowpass 7000 fade 0.01 0.18 0.05 vol 0.6
sox -n $F32 flare.wav synth 0.45 pinknoise lowpass 900 fade 0.04 0.45 0.35 vol 0.7 pad 0.16
mix $OUT rasp.wav flare.wav
