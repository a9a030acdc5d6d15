# A small boy's giggle: a quick run of high "hee"s that climb and tumble back down.
layers=
n=0
for hz in 520 580 640 600 540 500; do
    at=$(awk -v n=$n 'BEGIN { print n * 0.11 }')
    sox -n $F32 hee$n.wav synth 0.075 sawtooth $hz:$((hz + 40)) equalizer 900 1.2q +10 equalizer 2600 2q +10 \
        lowpass 5000 fade 0.006 0.075 0.04 pad $at
    sox -n $F32 air$n.wav synth 0.06 whitenoise bandpass 3000 1q fade 0.004 0.06 0.04 vol 0.1 pad $at
    layers="$layers hee$n.wav air$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix $OUT $layers
