# A nose at work: three quick sniffs of breath drawn in, and a long, pleased one to finish.
layers=
n=0
for sniff in 0.00:0.09 0.15:0.08 0.28:0.09 0.5:0.34; do
    at=${sniff%%:*}
    len=${sniff#*:}
    sox -n $F32 s$n.wav synth $len pinknoise highpass 1400 bandpass 3400 1.2q fade q 0.015 $len 0.04 vol 0.8 pad $at
    layers="$layers s$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix $OUT $layers
