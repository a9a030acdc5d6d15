# A huge laugh: the whole house roars, cheers and whistles (a third night).
. "$SOURCES/crowd.inc"
applause $OUT 4.8 35 53 5
