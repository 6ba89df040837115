#!/usr/bin/env bash
# Moves, resizes and deletes parts in the real program on a virtual X
# display: a package written by zarto_moves_fixture (page 1: a filled
# rectangle, an image of 200 x 100 points, an open path of three points,
# two small rectangles; page 2 empty) is opened at start (auto-open) in an
# empty temporary home; then only the mouse and keys: Two Page View, the
# Selection tool; the rectangle dragged onto page 2; the image's
# bottom-right corner Shift-dragged (it keeps its ratio); the path's middle
# point dragged; a rubber band over the two small rectangles and the right
# handle of the frame around both dragged (both grow, each in proportion);
# Left three times (5 pixels each); Delete; Operation > Undo twice (the two
# back, then the last nudge taken back). Screenshots 54-*.png go to the
# folder given (default /tmp/brisvale-shots). Needs xvfb, x11-utils, xdotool
# and imagemagick.
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
fixture=${FIXTURE:-build/run/bin/zarto_moves_fixture}
mkdir -p "$out"
out=$(cd "$out" && pwd)
. "$(dirname "$0")/xvfb-session.sh"
package="$out/54-moves.zrt"
rm -f "$package"
home=$(mktemp -d)
HOME=$home "$fixture" "$package"
xvfb_auto_open "$package"
xvfb_session_start 54-run.log
key() { xdotool key "$1"; sleep "${2:-0.8}"; }

at 409 951 1                              # Two Page View
at 168 121                                # Selection Tool
shot 54-before
# Page 1 at x 204 to 728, y 155 to 831 (zoom 0.856), page 2 from x 743.
# The rectangle (page units 100..250 x 100..200) pressed 3 pixels left of
# its outline and dragged 560 pixels right: its middle lands on page 2.
drag 287 283 847 283; release 1
shot 54-rect-page2
# The image (100..300 x 300..400) selected by its outline, then its
# bottom-right corner dragged with Shift held: the ratio stays 2:1.
at 287 455 1
shot 54-image-selected
xdotool keydown shift; sleep 0.2
drag 461 497 541 507; release 0.3
xdotool keyup shift; sleep 0.8
shot 54-image-corner
# The path (350,350 .. 450,280 .. 550,350) selected by a click 3 pixels
# below its frame, then its middle point dragged 50 pixels up (the ends
# stay).
at 600 458 1
shot 54-path-selected
drag 589 395 589 345; release 1
shot 54-path-point
# A band over the two small rectangles (100..200 and 300..400 x 550..650),
# then the right handle of the frame around both (10 pixels beyond the
# right one's edge) dragged 86 pixels right.
key Escape
drag 260 600 580 740; release 1
shot 54-band
drag 555 668 641 668; release 1
shot 54-frame-right
key Left; key Left; key Left
shot 54-left3
key Delete 1
shot 54-delete
at 316 18 0.7; at 326 61 1.2             # Operation > Undo
shot 54-undo
at 316 18 0.7; at 326 61 1.2             # Operation > Undo
shot 54-undo2
xwininfo -root -tree | grep -E '"Brisvale' | tee "$out/moves-windows.txt"
