# A mini game is won: three quick rising notes on the marimba with a bright chime on the last.
abc win.wav <<'ABC'
X:1
T:Mini game won
M:4/4
L:1/16
Q:1/4=150
K:C
V:1
%%MIDI program 12
c2 e2 g4 c'8 | z16 |
V:2
%%MIDI program 9
%%MIDI control 7 70
z8 c'8 | z16 |
ABC
sox win.wav $F32 $OUT trim 0 1.1 fade t 0 1.1 0.3
