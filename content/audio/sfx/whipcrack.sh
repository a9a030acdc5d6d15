# A bullwhip cracks: a swish rising to a sharp, dry bang, and the slap echoing off the rock.
sox -n $F32 swish.wav synth 0.22 pinknoise bandpass 2000 2q fade 0.15 0.22 0.02 vol 0.5
sox -n $F32 crack.wav synth 0.04 whitenoise highpass 2600 fade 0 0.04 0.035 vol 1.6 pad 0.22
sox -n $F32 echo.wav synth 0.05 whitenoise bandpass 1800 1q fade 0 0.05 0.045 vol 0.35 pad 0.42
mix $OUT swish.wav crack.wav echo.wav
