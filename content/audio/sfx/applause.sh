# The show is over: long applause with cheers and whistles.
. "$SOURCES/crowd.inc"
applause $OUT 5.5 32 71 4
