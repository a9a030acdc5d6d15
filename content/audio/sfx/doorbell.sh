# Someone at the front door: a two-tone chime, high then low.
abc $OUT <<'ABC'
X:1
T:Ding-dong
M:4/4
L:1/8
Q:1/4=100
K:C
V:1
%%MIDI program 14
e4 c4- | c4 z4 |
V:2
%%MIDI program 11
%%MIDI control 7 70
e4 c4- | c4 z4 |
ABC
