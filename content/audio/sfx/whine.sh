# A dog that wants something: two thin, nasal whimpers through the nose, the first bending up, the second
# sagging down.
sox -n $F32 w1.wav synth 0.5 sine 760:1000 sine 1520:2000 remix 1,2 tremolo 9 30 bandpass 1300 1q fade 0.04 0.5 0.22 vol 0.7
sox -n $F32 w2.wav synth 0.6 sine 1060:780 sine 2120:1560 remix 1,2 tremolo 8 40 bandpass 1400 1q fade 0.05 0.6 0.3 vol 0.6 pad 0.62
mix $OUT w1.wav w2.wav
