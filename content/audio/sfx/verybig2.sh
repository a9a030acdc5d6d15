# A huge laugh: the whole house roars, cheers and whistles (another night).
. "$SOURCES/crowd.inc"
applause $OUT 5.4 38 52 6
