#!/usr/bin/env bash
# Builds the demo show folder from scratch.
# Usage: make-demo.sh <generator> <program> <show folder> <work folder> <stamp file>
#
# The folder is first built beside the old one and only then swapped in, so a
# failed run leaves the previous demo in place.
set -euo pipefail

generator="$1"
program="$2"
folder="$3"
work="$4"
stamp="$5"

case "$(basename "$folder")" in
demo-show) ;;
*)
    echo "make-demo.sh: refusing to replace '$folder' (expected a folder named demo-show)" >&2
    exit 1
    ;;
esac

started=$(date +%s.%N)
fresh="$folder.new"
rm -rf "$fresh" "$work"
mkdir -p "$fresh" "$work"

"$generator" "$fresh" "$folder" "$work"

# Announcements: the program speaks each movement's text from the document,
# as an author makes them (trelvan-control --make-announcements).
for test in "$fresh"/*/*/; do
    "$program" --make-announcements "$test" >"$work/announcements.log" 2>&1 || {
        cat "$work/announcements.log" >&2
        echo "make-demo.sh: the announcements of $test could not be made" >&2
        exit 1
    }
done

# Music: WAV to MP3, two encoders at a time.
encode() {
    gst-launch-1.0 -q filesrc location="$1" ! wavparse ! audioconvert \
        ! lamemp3enc target=bitrate bitrate=96 cbr=true ! filesink location="$2"
}
if ! gst-inspect-1.0 lamemp3enc >/dev/null 2>&1; then
    echo "make-demo.sh: the GStreamer element lamemp3enc is missing (gstreamer1.0-plugins-good)" >&2
    exit 1
fi
pids=()
while read -r name; do
    encode "$work/music/$name.wav" "$fresh/Musik/$name.mp3" &
    pids+=($!)
    if [ ${#pids[@]} -ge 2 ]; then
        wait "${pids[0]}"
        pids=("${pids[@]:1}")
    fi
done <"$work/music.txt"
for pid in "${pids[@]}"; do
    wait "$pid"
done

rm -rf "$folder"
mv "$fresh" "$folder"
rm -rf "$work"
touch "$stamp"
awk -v start="$started" -v end="$(date +%s.%N)" -v folder="$folder" \
    'BEGIN { printf "demo: %s written in %.1f s\n", folder, end - start }'
