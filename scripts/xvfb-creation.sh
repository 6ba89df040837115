#!/usr/bin/env bash
# Drives the creation tools of the real program on a virtual X display with
# an empty temporary home folder: New; the Rectangle tool dragged out on page
# 1 (a shot in the middle of the drag, with its blue frame, and one after);
# an ellipse, a line and a text box; the Path tool, four clicks, Finish Open;
# Undo twice from the Operation menu. Screenshots 38-*.png go to the folder
# given (default /tmp/brisvale-shots). Needs xvfb, x11-utils, xdotool and
# imagemagick.
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session_start creation-run.log

at 206 48 1.5                             # New
shot 38-new
# The left toolbar's tools and the page (at x 421 to 1049, y 87 to 898).
at 168 189                                # Rectangle Tool
drag 500 150 700 300
shot 38-drag                              # the blue frame, the button still held
release
shot 38-drag-after
at 168 225                                # Ellipse Tool
drag 750 150 950 300; release
at 168 261                                # Line Tool
drag 500 350 700 450; release
at 168 155                                # Text Box Tool
drag 750 350 950 500; release
shot 38-shapes
at 168 328                                # Path Line Tool
for p in "500 600" "650 560" "800 650" "600 750"; do
  # Apart in time, so that no two clicks make a double click.
  set -- $p; at "$1" "$2" 0.8
done
shot 38-path-unfinished
at 168 483 1                              # Path Open Tool: finish open
shot 38-path
# Undo twice from the Operation menu: the finish (the unfinished path comes
# back, drawn by the tool), then the last click.
at 316 18 0.7; at 326 61 1.2             # Operation > Undo
at 316 18 0.7; at 326 61 1.2             # Operation > Undo
shot 38-undo
xwininfo -root -tree | grep -E '"Brisvale' | tee "$out/creation-windows.txt"
