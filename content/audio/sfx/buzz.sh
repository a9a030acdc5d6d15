# A swarm of angry bees: a few buzzing wings, each wavering in pitch, swelling in and fading out.
sox -n $F32 bee1.wav synth 2.0 sawtooth 210 tremolo 9 40 bend 0.3,80,0.6 bend 1.0,-120,0.6 lowpass 1800 fade 0.3 2.0 0.5 vol 0.4
sox -n $F32 bee2.wav synth 1.8 sawtooth 236 tremolo 11 50 bend 0.2,-90,0.5 bend 0.9,140,0.6 lowpass 2000 fade 0.4 1.8 0.5 vol 0.3 pad 0.15
sox -n $F32 bee3.wav synth 1.6 square 188 tremolo 13 60 bend 0.5,100,0.5 lowpass 1400 fade 0.2 1.6 0.6 vol 0.2 pad 0.35
mix $OUT bee1.wav bee2.wav bee3.wav
