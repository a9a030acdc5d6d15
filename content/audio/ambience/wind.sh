# Out in the open: wind rising and falling, now a low rush, now a thin whistle over it.
sox -n $F32 rush.wav synth 22 brownnoise brownnoise lowpass 700 tremolo 0.11 55 tremolo 0.27 30
sox -n $F32 whistle.wav synth 22 pinknoise pinknoise bandpass 1100 6q tremolo 0.17 80 vol 0.4
mix gusts.wav rush.wav whistle.wav
loop_crossfade gusts.wav $OUT 20 2
