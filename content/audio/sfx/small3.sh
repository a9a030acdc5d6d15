# A small laugh: a small crowd claps briefly (a third crowd).
. "$SOURCES/crowd.inc"
applause $OUT 1.5 6 23 0
