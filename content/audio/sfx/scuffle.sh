# A cartoon brawl in a cloud of dust: fists whiffing past, dull thumps and slaps on cloth, and a grunt.
layers=
n=0
for blow in 0.00:whoosh 0.08:thump 0.18:slap 0.27:whoosh 0.33:thump 0.45:thump 0.52:slap 0.62:thump; do
    at=${blow%%:*}
    kind=${blow#*:}
    case $kind in
    whoosh) sox -n $F32 b$n.wav synth 0.12 pinknoise bandpass 1500 1q fade q 0.04 0.12 0.06 vol 0.5 pad $at ;;
    thump) sox -n $F32 b$n.wav synth 0.1 sine 140:60 brownnoise remix 1,2 lowpass 900 fade 0 0.1 0.08 vol 0.9 pad $at ;;
    slap) sox -n $F32 b$n.wav synth 0.05 whitenoise bandpass 2600 1.5q fade 0 0.05 0.04 vol 0.6 pad $at ;;
    esac
    layers="$layers b$n.wav"
    n=$((n + 1))
done
sox -n $F32 grunt.wav synth 0.2 sawtooth 150:110 equalizer 600 1.5q +10 lowpass 2000 fade 0.02 0.2 0.1 vol 0.25 pad 0.36
# shellcheck disable=SC2086
mix $OUT $layers grunt.wav
