# A pane or a vase shatters: a sharp crack, then shards tinkling at high, scattered pitches.
sox -n $F32 crack.wav synth 0.12 whitenoise highpass 2500 fade 0 0.12 0.11
set -- 0.02:3520 0.05:5274 0.07:4186 0.1:6272 0.13:3951 0.17:4699 0.2:5920 0.26:3729 0.31:5588 0.39:4435 0.47:6645
layers=crack.wav
for shard in "$@"; do
    at=${shard%%:*}
    hz=${shard##*:}
    sox -n $F32 shard$hz.wav synth 0.25 sine $hz sine $(awk -v f=$hz 'BEGIN { print f * 2.76 }') remix 1,2 \
        fade t 0 0.25 0.24 vol 0.35 pad $at
    layers="$layers shard$hz.wav"
done
# shellcheck disable=SC2086
mix $OUT $layers
