# Brisk brushing: short strokes of bristles back and forth.
layers=
n=0
for at in 0.0 0.22 0.44 0.66 0.88 1.1; do
    sox -n $F32 stroke$n.wav synth 0.16 whitenoise bandpass 3800 1.2q fade q 0.03 0.16 0.05 vol 0.5 pad $at
    layers="$layers stroke$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix $OUT $layers
