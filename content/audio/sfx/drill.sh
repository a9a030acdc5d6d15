# A power drill going into the ceiling: a buzzing motor in short bursts, with dust rattling.
sox -n $F32 motor.wav synth 2.2 square 420 lowpass 2400 tremolo 5 85 fade 0.05 2.2 0.2 vol 0.3
sox -n $F32 dust.wav synth 2.2 brownnoise highpass 400 tremolo 23 60 fade 0.1 2.2 0.3 vol 0.4
mix $OUT motor.wav dust.wav
