#!/usr/bin/env bash
# Drives the edit, book, page, paging, page setup, design-aid and about
# commands of the real program on a virtual X display with an empty
# temporary home folder: New, Add Page x9, two-page view, Page Right, Page
# Last, Undo, Macro Undo, Add Book, Page Setup ... Landscape OK, Outline,
# About. Screenshots 37-*.png go to the folder given (default
# /tmp/brisvale-shots). Needs xvfb, x11-utils, xdotool and imagemagick.
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:88}
. "$(dirname "$0")/xvfb-session.sh"
xvfb_session_start commands-run.log

at 206 48 1.5                             # New
for _ in $(seq 9); do at 708 49 0.4; done  # Add Page
at 409 951 1                              # Two Page View
at 1232 951 0.8                           # Page Right
at 1273 951 1                             # Page Last
shot 37-paging
at 577 49 0.8                             # Undo
at 542 49 1.5                             # Macro Undo
at 321 18 0.7; at 359 40 1.5              # Book > Add Book
at 365 18 0.7; at 415 62 1.5              # Page > Page Setup ...
xwininfo -root -tree | grep -q '"Page Setup"' || { echo "no page setup dialog" >&2; exit 1; }
at 807 630 0.8                            # Landscape
shot 37-setup
at 575 834 1.2                            # OK
at 169 689 1.2                            # Outline
shot 37-outline
at 470 18 0.7; at 530 40 1.2              # Help > About
xwininfo -root -tree | grep -q '"About Brisvale Publisher"' || { echo "no about box" >&2; exit 1; }
shot 37-about
xwininfo -root -tree | grep -E '"(Brisvale|Page Setup|About)' | tee "$out/commands-windows.txt"
