#!/usr/bin/env bash
# Drives the style controls in the real program on a virtual X display with an
# empty temporary home folder: New; a text box with two typed paragraphs;
# the frame rubber-banded; 24 in the Part row's font size combo; Color in its
# font colour combo and red in the colour dialog; that row's Font Select and
# a double click on "Cousine Regular"; 200% in the zoom combo; then four
# Operation > Undo, each taking one change back. Screenshots 59-*.png go to
# the folder given (default /tmp/brisvale-shots). The places were measured on
# screenshots: the console at its default place (1450, 480), the shipped fonts
# and the default theme. Needs xvfb, x11-utils, xdotool and imagemagick.
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session_start style-run.log
undo() { at 315 17 0.8; at 326 61 1.2; }  # Operation > Undo
at 206 48 1.5                             # New
at 168 155                                # Text Box Tool
drag 500 150 950 400
release
at 168 121                                # Selection Tool
at 520 160 1                              # the caret in the frame
xdotool type --delay 60 "The first paragraph of the frame."
xdotool key Return
xdotool type --delay 60 "A second paragraph follows it."
sleep 0.5
drag 470 125 980 430                      # rubber band around the frame
release
shot 59-frame
at 1860 550 1                             # Part row, font size
shot 59-size-list
at 1836 846 1                             # "24"
shot 59-size-24
at 2340 550 0.8                           # Part row, font colour
at 2326 573 1.5                           # "Color"
shot 59-colour-dialog
at 2225 713 0.5                           # red
at 2562 980 1.2                           # OK
shot 59-red
at 1600 550 1.5                           # Part row, Font Select
shot 59-font-dialog
xdotool mousemove 272 712 click --repeat 2 --delay 80 1   # "Cousine Regular"
sleep 1.5
shot 59-cousine
at 265 951 1                              # the zoom combo
at 251 954 1.5                            # "200%"
shot 59-zoom-200
for step in zoom font colour size; do
  undo
  shot "59-undo-$step"
done
