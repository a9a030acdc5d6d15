# A vacuum cleaner: a motor whine that swells up to speed over a rush of air, and dies away.
sox -n $F32 whine.wav synth 2.3 sawtooth 180-420 lowpass 1800 tremolo 21 15 fade 0.3 2.3 0.4 vol 0.18
sox -n $F32 air.wav synth 2.3 pinknoise highpass 500 lowpass 4000 fade 0.4 2.3 0.4 vol 0.3
mix $OUT whine.wav air.wav
