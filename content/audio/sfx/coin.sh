# A coin is earned: a two-note bell on the glockenspiel and a sprinkle of glitter over it.
abc bell.wav <<'ABC'
X:1
T:Coin
M:4/4
L:1/16
Q:1/4=120
K:C
V:1
%%MIDI program 9
b2 e'6 z8 | z16 |
V:2
%%MIDI program 8
%%MIDI control 7 80
b2 e'6 z8 | z16 |
ABC
layers=bell.wav
for glint in 0.06:5274 0.1:6272 0.15:7040 0.21:5920 0.28:7902 0.36:6645; do
    at=${glint%%:*}
    hz=${glint##*:}
    sox -n $F32 glint$hz.wav synth 0.12 sine $hz fade t 0.002 0.12 0.11 vol 0.12 pad $at
    layers="$layers glint$hz.wav"
done
# shellcheck disable=SC2086
mix $OUT $layers
