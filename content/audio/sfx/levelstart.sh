# The show begins: the audience welcomes Jasko on.
. "$SOURCES/crowd.inc"
applause $OUT 3.0 16 61 1
