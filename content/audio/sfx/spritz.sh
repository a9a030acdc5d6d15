# A plant mister's trigger: one short, fine puff of spray.
sox -n $F32 puff.wav synth 0.18 whitenoise highpass 3500 lowpass 10000 fade 0.005 0.18 0.12 vol 0.45
sox -n $F32 click.wav synth 0.02 square 900 fade 0 0.02 0.015 vol 0.2
mix $OUT click.wav puff.wav
