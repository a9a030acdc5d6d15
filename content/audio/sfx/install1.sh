# A trick is set up: a few people clap, politely.
. "$SOURCES/crowd.inc"
applause $OUT 1.0 3 11 0
