# A big laugh: a hall applauds, with a cheer and a whistle.
. "$SOURCES/crowd.inc"
applause $OUT 3.6 22 41 2
