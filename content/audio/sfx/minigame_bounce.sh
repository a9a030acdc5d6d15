# The ball of the balance game hits the plank: a soft rubbery bop that drops in pitch.
sox -n $F32 $OUT synth 0.12 sine 420-180 fade t 0.002 0.12 0.1 vol 0.5 lowpass 2500
