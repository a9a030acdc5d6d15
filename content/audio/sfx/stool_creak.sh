# Someone heavy sits down on a wooden stool: a soft bump and a short, low creak of the joints.
sox -n $F32 bump.wav synth 0.12 sine 110:70 fade 0 0.12 0.1
sox -n $F32 creak.wav synth 0.32 square 210:170 tremolo 38 80 bandpass 900 2q lowpass 2200 \
    fade 0.03 0.32 0.14 vol 0.35 pad 0.05 0
mix $OUT bump.wav creak.wav
