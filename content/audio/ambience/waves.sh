# The seaside: waves breaking every six seconds and the hiss of the water running back over the sand.
# The swell repeats three times in the loop, so it lines up across the join.
sox -n $F32 surf.wav synth 20 brownnoise brownnoise lowpass 900 tremolo 0.16667 70
sox -n $F32 wash.wav synth 20 pinknoise pinknoise highpass 1800 lowpass 7000 tremolo 0.16667 85 vol 0.25 \
    delay 1.5 1.5
mix sea.wav surf.wav wash.wav
loop_crossfade sea.wav $OUT 18 1.5
