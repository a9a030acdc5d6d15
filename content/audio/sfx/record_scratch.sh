# A nail dragged across a spinning record: a screech that saws up and down, with crackle under it.
sox -n $F32 screech.wav synth 1.4 sawtooth 900 sine 5 vol 0.25 synth 1.4 sawtooth fmod 900 bandpass 1800 0.8q fade 0.01 1.4 0.2
sox -n $F32 crackle.wav synth 1.4 whitenoise highpass 3000 tremolo 37 90 vol 0.25
mix $OUT screech.wav crackle.wav
