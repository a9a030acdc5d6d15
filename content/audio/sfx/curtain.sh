# A shower curtain swept aside: the rings rattle along the rail over a swish of wet plastic.
layers=
n=0
for ring in 0.00:2900 0.04:3300 0.07:2700 0.11:3500 0.14:3100 0.19:2800 0.23:3400 0.28:3000; do
    at=${ring%%:*}
    hz=${ring#*:}
    sox -n $F32 r$n.wav synth 0.07 sine $hz sine $((hz * 27 / 10)) remix 1,2 fade t 0 0.07 0.065 vol 0.18 pad $at
    layers="$layers r$n.wav"
    n=$((n + 1))
done
sox -n $F32 swish.wav synth 0.42 pinknoise bandpass 2000 0.7q fade q 0.05 0.42 0.2 vol 0.5
# shellcheck disable=SC2086
mix $OUT $layers swish.wav
