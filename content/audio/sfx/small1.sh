# A small laugh: a small crowd claps briefly.
. "$SOURCES/crowd.inc"
applause $OUT 1.6 6 21 0
