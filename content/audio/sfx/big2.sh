# A big laugh: a hall applauds, with cheers and a whistle.
. "$SOURCES/crowd.inc"
applause $OUT 3.8 24 42 3
