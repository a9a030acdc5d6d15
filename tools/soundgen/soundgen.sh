#!/bin/sh
# Makes one of the game's sounds from its source: an ABC score played through the General MIDI sound font,
# or a recipe (a shell script that builds the sound from SoX synthesis and snippets of score).
#
#   soundgen.sh <kind> <source.abc|source.sh> <output.ogg> <soundfont.sf2>
#
# The kind says what becomes of the raw sound:
#   music     a loop: the score names its meter (M:) and tempo (Q:) and its length as "% loop: <n> bars"; what
#             rings on past the last bar is laid back over the start, so the loop joins without a click.
#             Levelled to about -16 LUFS, never above -1 dBFS peak.
#   jingles   played once: silence trimmed off the end, a short fade there; levelled like music.
#   sfx       played once, mono (so that it can be placed in the room): silence trimmed off both ends, short
#             fades, peak at -1 dBFS.
#   ambience  a loop made by the recipe itself (see `loop_wrap` and `loop_crossfade` below); levelled to
#             about -26 LUFS, a bed that sits well under the music.
#
# A recipe is sourced by this script in a folder of its own and writes its sound to $OUT (any rate, mono or
# stereo). It may call sox directly ($F32 gives the options of a float file at the game's rate) and use the
# helpers below: `abc` plays a score written inline, `mix` adds sounds together, `loop_wrap` and
# `loop_crossfade` make loops, `samples` turns seconds into samples. $SOURCES is the recipe's own folder,
# where shared parts (*.inc) live.
#
# Intermediate files are 32-bit float, so nothing clips before the sound is levelled. SoX runs in repeatable
# mode: the same source always gives the same sound. Nothing is written to <output.ogg> unless all went well.
set -eu

if [ $# -ne 4 ]; then
    echo "usage: soundgen.sh <music|jingles|sfx|ambience> <source> <output.ogg> <soundfont.sf2>" >&2
    exit 2
fi
KIND=$1
SOURCE=$2
OUTPUT=$3
SOUNDFONT=$4
case $KIND in music | jingles | sfx | ambience) ;; *)
    echo "soundgen: unknown kind '$KIND'" >&2
    exit 2
    ;;
esac
[ -r "$SOURCE" ] || { echo "$SOURCE:0: error: cannot read the source" >&2; exit 1; }
# Recipes run in their own work folder; they find their neighbours (shared parts, *.inc) through $SOURCES.
SOURCES=$(cd "$(dirname "$SOURCE")" && pwd)
SOURCE=$SOURCES/$(basename "$SOURCE")
[ -r "$SOUNDFONT" ] || { echo "soundgen: cannot read the sound font '$SOUNDFONT'" >&2; exit 1; }

RATE=44100
ABC_COUNT=0
MIX_COUNT=0
MUSIC_LUFS=-16
AMBIENCE_LUFS=-26
PEAK_DB=-1
export SOX_OPTS="-R -V1"

mkdir -p "$(dirname "$OUTPUT")"
# Beside the output, so that the finished sound is renamed into place in one step.
WORK=$(mktemp -d "$(dirname "$OUTPUT")/.soundgen.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
trap 'exit 1' INT TERM

fail() {
    echo "$SOURCE:0: error: $*" >&2
    exit 1
}

# ---- Helpers, also used by recipes ------------------------------------------------------------------------

# The output options of an intermediate file: 32-bit float at the game's rate.
F32="-e floating-point -b 32 -r $RATE"

# abc <out.wav> [<score.abc>]: plays a score (or the score on standard input) through the sound font, stereo.
abc() {
    local _out=$1 _score=${2:-} _base
    ABC_COUNT=$((ABC_COUNT + 1))
    _base=$WORK/abc$ABC_COUNT
    if [ -z "$_score" ]; then
        _score=$_base.abc
        cat >"$_score"
    fi
    abc2midi "$_score" -o "$_base.mid" >"$_base.log" 2>&1 || { cat "$_base.log" >&2; fail "abc2midi failed"; }
    if grep -E '^(Error|Warning)' "$_base.log" >/dev/null; then
        grep -E '^(Error|Warning)' "$_base.log" | sed "s|^|$SOURCE: |" >&2
        fail "the score has errors or warnings"
    fi
    [ -s "$_base.mid" ] || fail "the score made no music"
    fluidsynth -ni -q -r $RATE -o audio.file.format=float -o synth.cpu-cores=1 -o synth.polyphony=256 \
        -F "$_out" "$SOUNDFONT" "$_base.mid" >"$_base.fs.log" 2>&1 ||
        { cat "$_base.fs.log" >&2; fail "the sound font could not play the score"; }
    [ -s "$_out" ] || fail "the sound font made no sound"
}

# mix <out.wav> <in.wav>...: the sum of the inputs, each at its own level (shorter ones padded with silence);
# mono inputs are spread to stereo when any input is stereo.
mix() {
    local _out=$1 _channels=1 _in _c _args= _n=0
    shift
    for _in in "$@"; do
        _c=$(soxi -c "$_in" 2>/dev/null)
        [ "$_c" -gt $_channels ] && _channels=$_c
    done
    for _in in "$@"; do
        MIX_COUNT=$((MIX_COUNT + 1))
        sox "$_in" $F32 "$WORK/mix$MIX_COUNT.wav" channels $_channels
        _args="$_args -v 1 $WORK/mix$MIX_COUNT.wav"
        _n=$((_n + 1))
    done
    if [ $_n -eq 1 ]; then
        mv -f "$WORK/mix$MIX_COUNT.wav" "$_out"
        return
    fi
    # shellcheck disable=SC2086
    sox -m $_args $F32 "$_out"
}

# samples <seconds>: the nearest whole number of samples.
samples() {
    awk -v s="$1" -v r=$RATE 'BEGIN { printf "%d", s * r + 0.5 }'
}

# loop_wrap <in.wav> <out.wav> <seconds>: a loop of exactly <seconds> from a sound whose events all begin
# before that time: whatever rings on past the end is added back onto the start, where it would be heard when
# the loop goes round again (and a sound that ends early is padded with silence).
loop_wrap() {
    local _n _have _tail
    _n=$(samples "$3")
    _have=$(soxi -s "$1" 2>/dev/null)
    if [ "$_have" -lt "$_n" ]; then
        sox "$1" $F32 "$WORK/wrap.head.wav" pad 0 "$((_n - _have))s"
    else
        sox "$1" $F32 "$WORK/wrap.head.wav" trim 0 "${_n}s"
    fi
    if [ "$_have" -gt "$_n" ]; then
        sox "$1" $F32 "$WORK/wrap.tail.wav" trim "${_n}s"
        _tail=$(soxi -s "$WORK/wrap.tail.wav" 2>/dev/null)
        # A tail longer than the loop folds round more than once.
        while [ "$_tail" -gt "$_n" ]; do
            sox "$WORK/wrap.tail.wav" $F32 "$WORK/wrap.t1.wav" trim 0 "${_n}s"
            sox "$WORK/wrap.tail.wav" $F32 "$WORK/wrap.t2.wav" trim "${_n}s"
            mix "$WORK/wrap.t3.wav" "$WORK/wrap.t1.wav" "$WORK/wrap.t2.wav"
            mv "$WORK/wrap.t3.wav" "$WORK/wrap.tail.wav"
            _tail=$(soxi -s "$WORK/wrap.tail.wav" 2>/dev/null)
        done
        mix "$2" "$WORK/wrap.head.wav" "$WORK/wrap.tail.wav"
    else
        mv "$WORK/wrap.head.wav" "$2"
    fi
}

# loop_crossfade <in.wav> <out.wav> <seconds> <fade seconds>: a loop of exactly <seconds> from a steady sound
# (noise, wind, surf) at least <seconds> + <fade> long: the start is faded in under the sound that follows the
# loop's end, so the join is as smooth as the rest.
loop_crossfade() {
    local _n _f _have
    _n=$(samples "$3")
    _f=$(samples "$4")
    _have=$(soxi -s "$1" 2>/dev/null)
    [ "$_have" -ge $((_n + _f)) ] || fail "the sound is too short for a loop of $3 s with a $4 s fade"
    sox "$1" $F32 "$WORK/xf.in.wav" trim 0 "${_f}s" fade q "${_f}s"
    sox "$1" $F32 "$WORK/xf.out.wav" trim "${_n}s" "${_f}s" fade q 0 "${_f}s" "${_f}s"
    mix "$WORK/xf.join.wav" "$WORK/xf.in.wav" "$WORK/xf.out.wav"
    sox "$1" $F32 "$WORK/xf.rest.wav" trim "${_f}s" "$((_n - _f))s"
    sox "$WORK/xf.join.wav" "$WORK/xf.rest.wav" $F32 "$2"
}

# ---- Measuring --------------------------------------------------------------------------------------------

peak_db() {
    sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4; exit }'
}

lufs() {
    ffmpeg -nostats -hide_banner -threads 1 -i "$1" -af ebur128 -f null - 2>&1 |
        awk '/^ *I: / { v = $2 } END { print v }'
}

# level <in> <out> <target LUFS>: the gain that brings the sound to the target loudness, or less when the
# peak would then pass PEAK_DB.
level_loudness() {
    local _peak _lufs _gain
    _peak=$(peak_db "$1")
    _lufs=$(lufs "$1")
    case "$_peak$_lufs" in *inf* | *nan* | "") fail "the sound is silent" ;; esac
    _gain=$(awk -v p="$_peak" -v l="$_lufs" -v t="$3" -v m=$PEAK_DB \
        'BEGIN { g = t - l; if (p + g > m) g = m - p; printf "%.3f", g }')
    sox "$1" $F32 "$2" gain "$_gain"
}

level_peak() {
    local _peak
    _peak=$(peak_db "$1")
    case "$_peak" in *inf* | "") fail "the sound is silent" ;; esac
    sox "$1" $F32 "$2" gain -n $PEAK_DB
}

# ---- The raw sound ----------------------------------------------------------------------------------------

RAW=$WORK/raw.wav
case $SOURCE in
    *.abc) abc "$RAW" "$SOURCE" ;;
    *.sh)
        # A recipe writes $OUT; it may keep what it likes in $WORK.
        (
            OUT=$RAW
            cd "$WORK"
            # shellcheck disable=SC1090
            . "$SOURCE"
        ) || fail "the recipe failed"
        [ -s "$RAW" ] || fail "the recipe wrote no sound to \$OUT"
        ;;
    *) fail "a sound source is a score (.abc) or a recipe (.sh)" ;;
esac
# Everything from here on is at the game's rate, as float.
sox "$RAW" $F32 "$WORK/rated.wav" rate -v $RATE

# ---- Shaping, levelling, encoding -------------------------------------------------------------------------

SHAPED=$WORK/shaped.wav
case $KIND in
    music)
        meter=$(sed -n 's/^M: *\([0-9]*\/[0-9]*\).*/\1/p' "$SOURCE" | head -n 1)
        tempo=$(sed -n 's/^Q: *\([0-9]*\/[0-9]*\) *= *\([0-9.]*\).*/\1=\2/p' "$SOURCE" | head -n 1)
        bars=$(sed -n 's/^% *loop: *\([0-9]*\) *bars.*/\1/p' "$SOURCE" | head -n 1)
        [ -n "$meter" ] || fail "a loop needs its meter (M:4/4)"
        [ -n "$tempo" ] || fail "a loop needs its tempo (Q:1/4=120)"
        [ -n "$bars" ] || fail "a loop needs its length ('% loop: 16 bars')"
        seconds=$(echo "$meter $tempo $bars" | awk -F'[ /=]' \
            '{ printf "%.6f", $6 * ($1 / $2) / ($3 / $4) * 60 / $5 }')
        loop_wrap "$WORK/rated.wav" "$WORK/loop.wav" "$seconds"
        level_loudness "$WORK/loop.wav" "$SHAPED" $MUSIC_LUFS
        QUALITY=5
        ;;
    jingles)
        level_peak "$WORK/rated.wav" "$WORK/peaked.wav"
        sox "$WORK/peaked.wav" $F32 "$WORK/trimmed.wav" reverse silence 1 0.005 -60d reverse
        sox "$WORK/trimmed.wav" $F32 "$WORK/faded.wav" fade 0.002 -0 0.05 pad 0 0.01
        level_loudness "$WORK/faded.wav" "$SHAPED" $MUSIC_LUFS
        QUALITY=5
        ;;
    sfx)
        sox "$WORK/rated.wav" $F32 "$WORK/mono.wav" remix -
        level_peak "$WORK/mono.wav" "$WORK/peaked.wav"
        sox "$WORK/peaked.wav" $F32 "$WORK/trimmed.wav" silence 1 0.0005 -60d reverse silence 1 0.005 -60d reverse
        sox "$WORK/trimmed.wav" $F32 "$WORK/faded.wav" fade 0.002 -0 0.02 pad 0 0.01
        level_peak "$WORK/faded.wav" "$SHAPED"
        QUALITY=4
        ;;
    ambience)
        level_loudness "$WORK/rated.wav" "$SHAPED" $AMBIENCE_LUFS
        QUALITY=4
        ;;
esac

encode() {
    ffmpeg -v error -nostdin -y -threads 1 -i "$1" -c:a libvorbis -q:a $QUALITY "$WORK/out.ogg" ||
        fail "could not encode the sound"
}

# The encoder may overshoot the peak a little: then the sound is made that much quieter and encoded again.
encode "$SHAPED"
for attempt in 1 2 3; do
    over=$(awk -v p="$(peak_db "$WORK/out.ogg")" -v m=$PEAK_DB -v a=$attempt \
        'BEGIN { if (p > m) printf "%.3f", m - p - 0.1 * a }')
    [ -n "$over" ] || break
    sox "$SHAPED" $F32 "$WORK/lowered.wav" gain "$over"
    mv -f "$WORK/lowered.wav" "$SHAPED"
    encode "$SHAPED"
done
mv -f "$WORK/out.ogg" "$OUTPUT"
