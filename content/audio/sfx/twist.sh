# Something wrung or wrenched by hand: four tight clicks of a ratchet over a strained creak.
sox -n $F32 click.wav synth 0.03 whitenoise bandpass 3200 3q fade 0 0.03 0.025 vol 0.8 pad 0 0.11
sox click.wav click.wav click.wav click.wav $F32 clicks.wav
sox -n $F32 strain.wav synth 0.56 square 70:52 bandpass 1500 4q bandpass 1500 4q fade 0.05 0.56 0.2 vol 0.35
mix $OUT clicks.wav strain.wav
