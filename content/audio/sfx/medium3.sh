# A good laugh: a room claps warmly (another room).
. "$SOURCES/crowd.inc"
applause $OUT 2.6 12 33 0
