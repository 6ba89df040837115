#!/usr/bin/env bash
# The reading line in the real program on a virtual X display: the scene
# program (zarto_eye_helper_scene) opens the story chained over three pages
# in the one-page view with the reading-line tool on; from then on only the
# mouse and keys: a click on the first line, Down six times (over the empty
# lines and into the page's second frame), Down onto page 2, Up back onto
# page 1. Screenshots 48-mark.png, 48-frame.png, 48-next-page.png and
# 48-up.png go to the folder given (default /tmp/brisvale-shots). Needs xvfb,
# x11-utils, xdotool and imagemagick.
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
BIN=${BIN:-build/run/bin/zarto_eye_helper_scene}
mkdir -p "$out"
out=$(cd "$out" && pwd)
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session_start 48-run.log "$out/48-reading.zrt"

# The scene prints where the first line is, in the window's pixels.
for _ in $(seq 25); do
  grep -q '^A1 ' "$out/48-run.log" && break
  sleep 0.2
done
read -r _ dx dy < <(grep '^A1 ' "$out/48-run.log")
read -r wx wy < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {print x, $NF}')
key() { xdotool key "$1"; sleep "${2:-0.4}"; }

at $((wx + dx)) $((wy + dy)) 0.8
shot 48-mark
for _ in 1 2 3 4 5 6; do key Down; done
sleep 0.4
shot 48-frame
key Down 1
shot 48-next-page
key Up 1
shot 48-up
