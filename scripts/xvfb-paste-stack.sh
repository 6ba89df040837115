#!/usr/bin/env bash
# A paste's place in the stacking order, in the real program on a virtual X
# display: the package of zarto_stack_fixture (three overlapping filled
# rectangles on each of two pages) opened at start in an empty temporary
# home; Two Page View; a click on the middle rectangle of page 1 (green)
# where only it lies, Control+C (its entry read back with xclip -o -t
# ZrtMarquee into $out/ZrtMarquee.clip), a click on page 2 beside its parts
# and Control+V: the copy lands at the same place, above page 2's middle
# rectangle (magenta) and below its top one (yellow). Screenshots
# 56-stack-*.png go to the folder given (default /tmp/brisvale-shots).
# Needs xvfb, x11-utils, xdotool, xclip and imagemagick, and the fixture
# built (cmake --build build/run --target zarto_stack_fixture).
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
fixture=${FIXTURE:-build/run/bin/zarto_stack_fixture}
mkdir -p "$out"
out=$(cd "$out" && pwd)
command -v xclip >/dev/null || { echo "Missing xclip (scripts/ensure-deps.sh installs it)" >&2; exit 1; }
. "$(dirname "$0")/xvfb-session.sh"
package="$out/56-stack.zrt"
rm -f "$package"
home=$(mktemp -d)
HOME=$home "$fixture" "$package"
xvfb_auto_open "$package"
xvfb_session_start 56-stack-run.log
key() { xdotool key "$1"; sleep "${2:-0.8}"; }

at 491 951 1                              # Two Page View
shot 56-stack-before
at 168 121                                # Selection Tool
at ${GREEN:-507 300} 1                    # the top edge of page 1's green rectangle, right of the red one
key ctrl+c
shot 56-stack-copied
xclip -selection clipboard -o -t ZrtMarquee > "$out/ZrtMarquee.clip"
echo "ZrtMarquee entry: $(wc -c < "$out/ZrtMarquee.clip") bytes"
at ${PAGE2:-1000 750} 1                   # page 2 below its parts: the page
key ctrl+v 1.2
shot 56-stack-pasted
