# A coffee machine brewing: a hiss of steam and a run of gurgling bubbles.
sox -n $F32 steam.wav synth 1.4 whitenoise highpass 3000 lowpass 8000 fade 0.2 1.4 0.5 vol 0.25
layers=
n=0
for at in 0.1 0.28 0.41 0.6 0.74 0.9 1.05; do
    sox -n $F32 bub$n.wav synth 0.07 sine 300:900 fade 0 0.07 0.05 vol 0.35 pad $at
    layers="$layers bub$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix $OUT steam.wav $layers
