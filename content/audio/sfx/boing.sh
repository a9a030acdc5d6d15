# A spring lets go: a twangy tone whose pitch wobbles less and less as it dies away.
sox -n $F32 $OUT synth 0.9 sine 11 vol 0.3 fade t 0 0.9 0.9 synth 0.9 sine fmod 190 fade t 0.003 0.9 0.8 \
    overdrive 6 lowpass 3000
