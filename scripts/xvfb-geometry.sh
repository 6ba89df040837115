#!/usr/bin/env bash
# Drives the console's geometry rows in the real program on a virtual X
# display with an empty temporary home folder: New; rectangles A and B
# dragged out with the Rectangle tool; the Selection tool; a click on A's
# outline, a Control-click on B's; Left Align, Equal Width; a click on B
# alone, then on its centre handle; 300 and 400 typed into the absolute
# point editor, Apply; 10 and 0 into the relative one, Apply; Undo from the
# Operation menu until the first look; Escape to the book selection and the
# book renamed in the name editor. Screenshots 60-*.png go to the folder
# given (default /tmp/brisvale-shots). Needs xvfb, x11-utils, xdotool and
# imagemagick.
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session_start geometry-run.log
key() { xdotool key "$1"; sleep "${2:-0.8}"; }
# The console stands at (1450, 480) without a frame: a control's place in
# its pane plus that corner.
console() { at $((1450 + $1)) $((480 + $2)) "${3:-0.8}"; }
# A field of the editor rows: all of its text replaced by the typed one.
field() {
  # Without a window manager a click gives no keyboard focus to a window.
  xdotool windowfocus --sync "$(xwininfo -root -tree | awk '/"Brisvale Console"/ {print $1; exit}')"
  console "$1" "$2" 0.4
  key ctrl+a 0.2
  xdotool type --delay 80 "$3"
  sleep 0.5
}
undo() { at 316 18 0.7; at 326 61 1.2; }  # Operation > Undo

at 206 48 1.5                             # New
at 168 189                                # Rectangle Tool
drag 500 150 700 300; release             # A
at 168 189
drag 750 400 900 500; release             # B, lower and to the right
at 168 121                                # Selection Tool
shot 60-drawn
at 497 225 1                              # A's outline
xdotool keydown ctrl; sleep 0.2
at 747 450 0.3                            # B's outline
xdotool keyup ctrl; sleep 0.8
shot 60-both
console 107 402 1.2                       # Left Align
shot 60-left-align
console 107 462 1.2                       # Equal Width
shot 60-equal-width
at 1000 700 1                             # beside the parts: the book selection
at 497 450 1                              # B alone (its left edge now under A's)
shot 60-b-alone
at 600 450 1                              # B's centre handle
shot 60-handle
field 822 222 300                         # absolute X
field 1002 222 400                        # absolute Y
shot 60-absolute-typed
console 1137 222 1.2                      # Apply
shot 60-absolute-applied
field 822 192 10                          # relative X
field 1002 192 0                          # relative Y
console 1137 192 1.2                      # Apply
shot 60-relative-applied
# Every step since the two were drawn: the selection switches, both
# arrangements (one step each and one per moved part), both editors.
for _ in $(seq "${UNDOS:-11}"); do undo; done
shot 60-undone
key Escape; key Escape; key Escape        # the handle, the marquee, back to the book
shot 60-book-selection
field 847 192 Chapters                    # the name editor's field
shot 60-name-typed
console 1137 192 1.2                      # Apply
shot 60-renamed
xwininfo -root -tree | grep -E '"Brisvale' | tee "$out/geometry-windows.txt"
