# The neighbour stamps in a rage: two heavy stamps on the floor and a growl that steams out through his
# nose as the smoke rises.
sox -n $F32 stamp.wav synth 0.18 sine 78:46 fade 0 0.18 0.16 pad 0 0.12
sox -n $F32 slap.wav synth 0.04 brownnoise bandpass 500 1q lowpass 2500 fade 0 0.04 0.036 pad 0 0.26
sox stamp.wav stamp.wav $F32 stamps.wav
sox slap.wav slap.wav $F32 slaps.wav
sox -n $F32 growl.wav synth 0.7 sawtooth 104:82 tremolo 27 60 equalizer 520 1.5q +12 lowpass 2000 \
    overdrive 10 fade 0.05 0.7 0.3 vol 0.55 pad 0.2 0
sox -n $F32 steam.wav synth 0.6 whitenoise highpass 2500 lowpass 7000 fade 0.15 0.6 0.35 vol 0.12 pad 0.45 0
mix $OUT stamps.wav slaps.wav growl.wav steam.wav
