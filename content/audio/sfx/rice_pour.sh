# Rice pouring down a wooden chute: a steady hiss of grains that swells and thins out, with the patter of
# handfuls landing.
sox -n $F32 hiss.wav synth 2.2 pinknoise highpass 1800 lowpass 9000 tremolo 31 40 fade q 0.15 2.2 0.6 vol 0.45
layers=
n=0
for at in 0.2 0.37 0.5 0.66 0.81 0.98 1.12 1.3 1.5 1.71; do
    sox -n $F32 pat$n.wav synth 0.05 whitenoise bandpass 3500 1.2q fade q 0 0.05 0.04 vol 0.5 pad $at
    layers="$layers pat$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix $OUT hiss.wav $layers
