# Somebody sat on the cushion: a low, rasping, wobbling blurt that runs out of air.
sox -n $F32 $OUT synth 0.9 sine 17 vol 0.12 synth 0.9 sawtooth fmod 88:64 tremolo 31 55 lowpass 900 \
    overdrive 12 fade 0.01 0.9 0.35
