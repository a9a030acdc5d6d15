# A trick is set up: a few people clap, politely (another few).
. "$SOURCES/crowd.inc"
applause $OUT 1.2 4 12 0
