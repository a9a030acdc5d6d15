# A boy's "uh-uh", lips closed: two short hummed syllables, the second lower, that say "that won't go".
sox -n $F32 uh1.wav synth 0.14 sawtooth 300:290 fade 0.02 0.14 0.05
sox -n $F32 uh2.wav synth 0.22 sawtooth 250:215 fade 0.02 0.22 0.1 pad 0.07 0
sox uh1.wav uh2.wav $F32 voice.wav lowpass 900 equalizer 420 1.2q +8 highpass 140 vol 0.7
mix $OUT voice.wav
