# A small laugh: a small crowd claps briefly (another crowd).
. "$SOURCES/crowd.inc"
applause $OUT 1.8 7 22 0
