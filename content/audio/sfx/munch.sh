# Hearty chewing: three soft, wet bites, each a thud of low noise.
layers=
n=0
for at in 0 0.32 0.66; do
    sox -n $F32 bite$n.wav synth 0.16 brownnoise lowpass 700 fade 0.01 0.16 0.1 vol 0.7 pad $at
    layers="$layers bite$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix $OUT $layers
