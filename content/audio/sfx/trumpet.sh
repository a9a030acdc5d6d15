# An elephant's trumpet blast: a brassy, rasping blare that climbs, wavers and breaks off.
sox -n $F32 blare.wav synth 0.9 sawtooth 310:520 tremolo 9 40 equalizer 900 1q +10 overdrive 14 lowpass 3200 fade 0.04 0.9 0.25
sox -n $F32 rasp.wav synth 0.9 square 155:260 lowpass 900 vol 0.3 fade 0.04 0.9 0.25
mix $OUT blare.wav rasp.wav
