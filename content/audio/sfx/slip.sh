# A foot goes out from under someone: a quick slide whistle up, and a squeak at its top.
sox -n $F32 slide.wav synth 0.42 sine 420:1900 tremolo 11 20 fade 0.01 0.42 0.06
sox -n $F32 squeak.wav synth 0.09 square 2300:2700 lowpass 4000 fade 0.005 0.09 0.05 vol 0.18 pad 0.33
mix $OUT slide.wav squeak.wav
