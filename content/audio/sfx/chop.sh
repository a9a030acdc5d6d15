# A sushi knife through fish onto the board: four quick, dry clocks of wood with a thin hiss of the blade.
layers=
n=0
for at in 0 0.22 0.44 0.66; do
    sox -n $F32 clock$n.wav synth 0.05 whitenoise bandpass 1400 1.5q fade 0 0.05 0.045 vol 1.2 pad $at
    sox -n $F32 knock$n.wav synth 0.07 sine 340:200 fade 0 0.07 0.06 vol 0.6 pad $at
    layers="$layers clock$n.wav knock$n.wav"
    n=$((n + 1))
done
sox -n $F32 hiss.wav synth 0.12 whitenoise highpass 5000 fade 0.02 0.12 0.08 vol 0.15
# shellcheck disable=SC2086
mix $OUT hiss.wav $layers
