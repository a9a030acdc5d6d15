# A cow's low, drawn-out moo: a buzzy tone that swells and sags in pitch, nasal through a band of
# formants, with a breathy start.
sox -n $F32 body.wav synth 1.3 sawtooth 110:92 equalizer 420 2q +9 equalizer 900 3q +4 lowpass 1500 tremolo 5 20 fade 0.15 1.3 0.5 vol 0.7
sox -n $F32 breath.wav synth 0.3 pinknoise lowpass 900 fade 0.05 0.3 0.2 vol 0.25
mix $OUT body.wav breath.wav
