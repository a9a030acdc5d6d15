# A small dog woken with a start: two sharp, yappy "wuff!"s, the second a little higher.
sox -n $F32 w1.wav synth 0.11 sawtooth 520:380 equalizer 1400 1.5q +10 highpass 300 overdrive 8 fade 0.005 0.11 0.05
sox -n $F32 w2.wav synth 0.12 sawtooth 600:420 equalizer 1500 1.5q +10 highpass 300 overdrive 8 fade 0.005 0.12 0.05 pad 0.2
sox w1.wav w2.wav $F32 yaps.wav
sox yaps.wav $F32 $OUT pad 0 0.1
