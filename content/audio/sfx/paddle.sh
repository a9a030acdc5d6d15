# A pedal boat under way: the paddle wheel churning the water in steady slaps, with the pedals creaking.
layers=
n=0
for at in 0.0 0.3 0.6 0.9 1.2 1.5 1.8; do
    sox -n $F32 slap$n.wav synth 0.16 pinknoise bandpass 700 1q fade 0.01 0.16 0.12 vol 0.6 pad $at
    layers="$layers slap$n.wav"
    n=$((n + 1))
done
sox -n $F32 creak.wav synth 2.1 square 62:58 tremolo 3.3 90 bandpass 1200 4q fade 0.1 2.1 0.4 vol 0.12
# shellcheck disable=SC2086
mix $OUT $layers creak.wav
