#!/usr/bin/env bash
# Runs the program on a virtual X display with an empty temporary home
# folder, lists its windows and drives it with xdotool: New, Book View,
# Zoom In, Save As "report"; then starts it again with auto-open on and
# checks that it reopens report.zrt. Screenshots go to the folder given
# (default /tmp/brisvale-shots). Needs xvfb, x11-utils, xdotool and
# imagemagick (installed with apt-get when run as root).
set -eu
out=${1:-/tmp/brisvale-shots}
bin=${BIN:-build/run/bin/brisvale}
display=${XDISPLAY:-:87}
mkdir -p "$out"

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xwininfo >/dev/null || need+=(x11-utils)
command -v xdotool >/dev/null || need+=(xdotool)
command -v import >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  else
    echo "Missing: ${need[*]}" >&2; exit 1
  fi
fi

home=$(mktemp -d)
Xvfb "$display" -screen 0 2700x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
export DISPLAY=$display HOME=$home QT_QPA_PLATFORM=xcb
sleep 1

start() {
  "$bin" >"$out/run.log" 2>&1 &
  app=$!
  for _ in $(seq 50); do
    xwininfo -root -tree | grep -q '"Brisvale Publisher' && break
    sleep 0.2
  done
  sleep 1.5
}
shot() { import -window root "$out/$1.png"; }
# A click at a point of the main window (its scene starts at 150, 150:
# without a window manager no frame is added).
click() { xdotool mousemove $((150 + $1)) $((150 + $2)) click 1; sleep 0.7; }

start
xwininfo -root -tree | grep -E '"Brisvale (Publisher|Console)' | tee "$out/windows.txt"
shot 01-start

# Places measured on a screenshot of the first start (Qt's Fusion look).
# Top toolbar: New, Open, Save, Save As; bottom: Zoom Out, Zoom In, Fit
# Selection, Fit View, then the view buttons, Book View last.
click 26 39
shot 02-new
click 332 940
shot 03-book-view
click 61 940
shot 04-zoom-in
click 131 39
# The chooser comes at 500, 500 and reaches below this screen: move it up,
# type the name into its selected-file field, tick auto-open, Save As.
chooser=$(xwininfo -root -tree | awk '/"Save As"/ {print $1; exit}')
xdotool windowmove "$chooser" 1300 100
sleep 0.7
xdotool mousemove 1550 828 click 1
xdotool type --delay 60 report
xdotool mousemove 1325 863 click 1
sleep 0.5
xdotool mousemove 1850 848 click 1
sleep 1.5
shot 05-saved
xwininfo -root -tree | grep -E '"Brisvale Publisher' | tee -a "$out/windows.txt"

# Exit from the File menu; then start again: auto-open reopens report.zrt.
xdotool mousemove 165 158 click 1
sleep 0.7
xdotool mousemove 197 289 click 1
wait $app || echo "exit status $?" >>"$out/windows.txt"
start
shot 06-reopened
xwininfo -root -tree | grep -E '"Brisvale Publisher' | tee -a "$out/windows.txt"
