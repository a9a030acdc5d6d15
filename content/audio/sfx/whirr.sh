# A potter's wheel: a low motor hum with the turntable's rumble, running up to speed and down again.
sox -n $F32 hum.wav synth 2.4 sawtooth 70-110 lowpass 600 tremolo 9 30 fade 0.3 2.4 0.5 vol 0.35
sox -n $F32 rumble.wav synth 2.4 brownnoise lowpass 300 fade 0.3 2.4 0.5 vol 0.3
mix $OUT hum.wav rumble.wav
