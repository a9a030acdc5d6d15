# A big gong struck once: a low, beating bloom of partials that swells a little and hums away.
sox -n $F32 low.wav synth 3.0 sine 92 sine 93.5 remix 1,2 fade q 0.01 3.0 2.6 vol 0.6
sox -n $F32 mid.wav synth 3.0 sine 231 sine 234 remix 1,2 tremolo 3 40 fade q 0.05 3.0 2.4 vol 0.35
sox -n $F32 high.wav synth 2.4 sine 611 sine 905 remix 1,2 fade q 0.15 2.4 2.0 vol 0.18
sox -n $F32 hit.wav synth 0.06 pinknoise lowpass 1200 fade 0 0.06 0.05 vol 0.5
mix $OUT low.wav mid.wav high.wav hit.wav
