# The kitchen: a fridge humming to itself, its motor breathing slowly in and out.
# The hum's tones all complete whole cycles in the loop, so they join of themselves.
sox -n $F32 hum.wav synth 10 sine 50 sine 100 sine 150 sine 50 sine 100 sine 150 remix 1v0.5,2v0.3,3v0.12 \
    4v0.5,5v0.25,6v0.15 tremolo 0.2 25
sox -n $F32 motor.wav synth 11 brownnoise brownnoise lowpass 300 vol 0.35
loop_crossfade motor.wav motor_loop.wav 10 1
sox -n $F32 air.wav synth 11 pinknoise pinknoise bandpass 900 1q vol 0.03
loop_crossfade air.wav air_loop.wav 10 1
mix $OUT hum.wav motor_loop.wav air_loop.wav
