# Rooting through a drawer: rustling paper and cloth in uneven handfuls, and a couple of small things clinking.
layers=
n=0
for grab in 0.00:0.18:2200 0.16:0.12:1500 0.31:0.22:2800 0.55:0.1:1800 0.7:0.2:2400 0.95:0.14:1300 1.12:0.2:2600; do
    at=${grab%%:*}
    rest=${grab#*:}
    len=${rest%%:*}
    hz=${rest##*:}
    sox -n $F32 rustle$n.wav synth $len whitenoise bandpass $hz 0.8q tremolo 23 70 fade q 0.02 $len 0.06 pad $at
    layers="$layers rustle$n.wav"
    n=$((n + 1))
done
sox -n $F32 clink1.wav synth 0.12 sine 2637 sine 4186 remix 1,2 fade t 0 0.12 0.11 vol 0.3 pad 0.42
sox -n $F32 clink2.wav synth 0.1 sine 3136 sine 5010 remix 1,2 fade t 0 0.1 0.09 vol 0.25 pad 1.02
# shellcheck disable=SC2086
mix $OUT $layers clink1.wav clink2.wav
