# A quiet room in the house: a wall clock ticking once a second, tick and tock, over the hush of the room.
layers=
n=0
while [ $n -lt 8 ]; do
    if [ $((n % 2)) -eq 0 ]; then hz=2300; else hz=1750; fi
    sox -n $F32 click$n.wav synth 0.006 whitenoise bandpass 3200 1.5q fade 0 0.006 0.005 vol 0.5 pad $n
    sox -n $F32 ring$n.wav synth 0.05 sine $hz fade t 0 0.05 0.048 vol 0.3 pad $n
    layers="$layers click$n.wav ring$n.wav"
    n=$((n + 1))
done
# shellcheck disable=SC2086
mix ticks.wav $layers
loop_wrap ticks.wav ticks_loop.wav 8
sox ticks_loop.wav $F32 ticks_stereo.wav remix 1v0.9 1v0.6
sox -n $F32 room.wav synth 9 brownnoise brownnoise lowpass 400 vol 0.02
loop_crossfade room.wav room_loop.wav 8 1
mix $OUT ticks_stereo.wav room_loop.wav
