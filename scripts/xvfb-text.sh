#!/usr/bin/env bash
# Drives text editing in the real program on a virtual X display with an
# empty temporary home folder: New; a text box dragged out on page 1; a click
# into it for the caret; "Hello brave new world" typed and one Backspace;
# four screenshots 400 ms apart (the caret bar shown in some, hidden in the
# others); a drag over "brave" and a double click on "new". Screenshots
# 55-*.png go to the folder given (default /tmp/brisvale-shots). The word
# places are those of the shipped fonts at the window's default zoom; pass
# WORDS="x1 x2 x3 y" to click elsewhere. Needs xvfb, x11-utils, xdotool and
# imagemagick.
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session_start text-run.log
at 206 48 1.5                             # New
at 168 155                                # Text Box Tool
drag 500 150 950 400
release
at 168 121                                # Selection Tool
at 520 160 1                              # into the frame's first line: the caret
shot 55-caret
xdotool type --delay 120 "Hello brave new world"
sleep 0.3
xdotool key BackSpace
sleep 0.5
# A shot takes a while itself: four, 400 ms apart, catch both halves of the blink.
for k in 1 2 3 4; do
  shot 55-typed-$k
  sleep 0.4
done
read -r braveFrom braveTo newMid wordY <<<"${WORDS:-531 559 567 158}"
drag "$braveFrom" "$wordY" "$braveTo" "$wordY"
release 1
shot 55-drag
xdotool mousemove "$newMid" "$wordY" click --repeat 2 --delay 80 1
sleep 1
shot 55-double
