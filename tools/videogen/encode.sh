#!/bin/sh
# encode.sh VIDEOGEN CONTENT SHOT SOUND SECONDS OUTPUT
# Draws a video's frames with brakk-videogen and encodes them with its sound track into an MP4 file
# (H.264 pictures, AAC sound) at 1920 x 1080 and 25 pictures a second. The sound fades out over the
# last second. The pictures have no B-frames: they are decoded in the order they are shown, so that the
# player's decoder holds no pictures back to reorder them (four full-HD pictures, 12 MB, while a film
# plays). Fails when drawing or encoding fails, leaving no output behind.
set -eu
videogen=$1 content=$2 shot=$3 sound=$4 seconds=$5 output=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/frames"
"$videogen" "$content" "$shot" 1920 1080 25 "$seconds" > "$work/frames" &
drawer=$!
fade=$(awk "BEGIN { print $seconds - 1 }")
if ! ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt rgba -s 1920x1080 -r 25 -i "$work/frames" \
    -i "$sound" -map 0:v -map 1:a -t "$seconds" -af "afade=t=out:st=$fade:d=1" \
    -c:v libx264 -preset veryfast -crf 22 -bf 0 -pix_fmt yuv420p -c:a aac -b:a 128k -movflags +faststart \
    "$work/video.mp4"; then
    kill "$drawer" 2>/dev/null || true
    exit 1
fi
wait "$drawer"
mkdir -p "$(dirname "$output")"
mv "$work/video.mp4" "$output"
