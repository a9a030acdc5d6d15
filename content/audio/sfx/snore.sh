# A deep snore: a rattling rasp on the breath in, and a soft whistle going out.
sox -n $F32 rasp.wav synth 0.9 sawtooth 62 tremolo 24 80 lowpass 700 fade 0.25 0.9 0.2 vol 0.5
sox -n $F32 whistle.wav synth 0.6 sine 900:700 fade 0.1 0.6 0.3 vol 0.12 pad 1.0
mix $OUT rasp.wav whistle.wav
