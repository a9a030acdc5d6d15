# A sly little laugh: five breathy "heh"s, each a step lower than the one before.
layers=
n=0
for hz in 265 252 240 228 214; do
    at=$(awk -v n=$n 'BEGIN { print n * 0.14 }')
    sox -n $F32 heh$n.wav synth 0.085 sawtooth $hz:$((hz - 25)) equalizer 520 1.2q +12 equalizer 1550 2q +10 \
        lowpass 3500 fade 0.008 0.085 0.05 pad $at
    sox -n $F32 air$n.wav synth 0.07 whitenoise bandpass 1600 1q fade 0.005 0.07 0.05 vol 0.12 pad $at
    layers="$layers heh$n.wav air$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix $OUT $layers
