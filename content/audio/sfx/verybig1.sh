# A huge laugh: the whole house roars, cheers and whistles.
. "$SOURCES/crowd.inc"
applause $OUT 5.0 36 51 5
