# A good laugh: a room claps warmly, and somebody cheers.
. "$SOURCES/crowd.inc"
applause $OUT 2.8 13 32 1
