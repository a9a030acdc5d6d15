# Furniture gives way: a heavy thump, a cymbal-bright smash, and bits clattering down after it.
abc drums.wav <<'ABC'
X:1
T:Crash
M:4/4
L:1/16
Q:1/4=120
K:C
%%propagate-accidentals not
V:1
%%MIDI channel 10
[C,,^C,A,,F,,]2 z2 [G,D,,] z B,, z z A,, ^D,, z F,, z z2 | z16 |
ABC
sox -n $F32 smash.wav synth 1.4 whitenoise highpass 1800 fade 0 1.4 1.3 vol 0.5
sox -n $F32 thump.wav synth 0.35 sine 90:35 fade 0 0.35 0.3
sox -n $F32 rubble.wav synth 0.9 brownnoise lowpass 1200 tremolo 17 80 fade 0.05 0.9 0.6 vol 0.5 pad 0.15
mix $OUT drums.wav smash.wav thump.wav rubble.wav
