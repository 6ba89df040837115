#!/usr/bin/env bash
# Drives the selection tool of the real program on a virtual X display with
# an empty temporary home folder: New; two rectangles dragged out with the
# Rectangle tool; the Selection tool; a click on the first one's outline
# (its nine handles), Escape; a rubber band over both (the active one's
# handles, the other's, the frame around both); Page Down (the other one
# becomes active); a Control-click that takes the first one out; a click in
# the gap beside the page (the page highlighted); Undo twice from the
# Operation menu; a press-drag that moves the first one, and its Undo. Screenshots 40-*.png go to the folder given (default
# /tmp/brisvale-shots). Needs xvfb, x11-utils, xdotool and imagemagick.
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session_start selection-run.log
key() { xdotool key "$1"; sleep "${2:-0.8}"; }

at 206 48 1.5                             # New
# The left toolbar's tools and the page (at x 421 to 1049, y 87 to 898).
at 168 189                                # Rectangle Tool
drag 500 150 700 300; release
at 168 189
drag 750 150 950 300; release
at 168 121                                # Selection Tool
at 497 225 1                              # 3 pixels left of the first one's left edge
shot 40-click
key Escape
drag 470 120 980 330; release 1           # the band over both
shot 40-band
key Next 1                                # Page Down
shot 40-pgdn
xdotool keydown ctrl; sleep 0.2
at 497 225 0.3
xdotool keyup ctrl; sleep 0.8
shot 40-ctrl
at 414 600 1                              # in the gap left of the page
shot 40-page
# Each switch is an undo step: the first Undo gives the book selection
# back, the second the marquee of the second rectangle.
at 316 18 0.7; at 326 61 1.2             # Operation > Undo
shot 40-undo
at 316 18 0.7; at 326 61 1.2             # Operation > Undo
shot 40-undo2
# A press-drag on the first one's outline moves it at once; one Undo puts
# it back.
drag 497 225 597 425; release 1
shot 40-move
at 316 18 0.7; at 326 61 1.2             # Operation > Undo
shot 40-move-undo
xwininfo -root -tree | grep -E '"Brisvale' | tee "$out/selection-windows.txt"
