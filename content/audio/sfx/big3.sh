# A big laugh: a hall applauds, with a cheer and a whistle (another hall).
. "$SOURCES/crowd.inc"
applause $OUT 3.5 22 43 2
