# Someone climbs the stairs: six steps, each tread ringing a little hollower and higher.
layers=
n=0
for hz in 90 98 104 112 120 128; do
    at=$(awk -v n=$n 'BEGIN { print n * 0.27 }')
    sox -n $F32 tread$n.wav synth 0.14 sine $hz:$((hz * 2 / 3)) sine $((hz * 3)):$((hz * 2)) remix 1v0.8,2v0.2 \
        fade 0 0.14 0.12 pad $at
    sox -n $F32 knock$n.wav synth 0.05 brownnoise bandpass 650 1.2q fade 0 0.05 0.045 pad $at
    layers="$layers tread$n.wav knock$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix $OUT $layers
