# A good laugh: a room claps warmly.
. "$SOURCES/crowd.inc"
applause $OUT 2.5 12 31 0
