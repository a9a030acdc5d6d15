# A garden in summer: birds calling from near and far, left and right, over leaves stirring in a breeze.
layers=
n=0
# Each call: when, how high, how many notes, how loud on the left and on the right.
for call in 0.4:3200:3:0.5:0.2 1.9:4100:5:0.2:0.45 3.1:2700:2:0.35:0.35 4.6:3600:4:0.15:0.5 6.2:4400:6:0.5:0.15 \
    7.5:3000:3:0.25:0.3 9.3:3900:4:0.45:0.2 10.8:2600:2:0.2:0.4 12.1:4200:5:0.3:0.3 13.9:3400:3:0.12:0.4; do
    at=${call%%:*}; rest=${call#*:}
    hz=${rest%%:*}; rest=${rest#*:}
    notes=${rest%%:*}; rest=${rest#*:}
    left=${rest%%:*}; right=${rest##*:}
    i=0
    parts=
    while [ $i -lt $notes ]; do
        top=$(awk -v f=$hz -v i=$i 'BEGIN { printf "%d", f * (1.25 + 0.05 * (i % 2)) }')
        sox -n $F32 note$n.$i.wav synth 0.07 sine $hz:$top fade t 0.005 0.07 0.04 pad 0 0.04
        parts="$parts note$n.$i.wav"
        i=$((i + 1))
    done
    # shellcheck disable=SC2086
    sox $parts $F32 call$n.wav remix 1v$left 1v$right pad $at
    layers="$layers call$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix calls.wav $layers
loop_wrap calls.wav calls_loop.wav 16
sox -n $F32 leaves.wav synth 18 pinknoise pinknoise highpass 1500 lowpass 6000 tremolo 0.3 50 vol 0.05
loop_crossfade leaves.wav leaves_loop.wav 16 2
mix $OUT calls_loop.wav leaves_loop.wav
