#!/usr/bin/env bash
# Runs the program on a virtual X display of 1920 x 1200 (SCREEN) with an
# empty temporary home folder, lists its windows and drives it with xdotool:
# New, Book View, Zoom In, Fit View, Save As "report", Exit (timed from the
# click to the end of the process); then starts it again with auto-open on
# and checks that it reopens report.zrt; then starts it on a screen of
# 1280 x 800 (SMALL_SCREEN) with the chooser open. Screenshots go to the
# folder given (default /tmp/brisvale-shots). With LONG_BOOK naming a
# package (a book of 1,000 pages), it is reopened at the end on the large
# screen and shown in the book view, zoomed in and fitted. Last, the walk of
# the menus and toolbars on a fresh start (51-*.png), on a screen of
# WALK_SCREEN (3300 x 1200) with the console moved beside the window:
# the window with no package; New and Book > Add Book; each of the eight
# menus opened by its title; one button of each toolbar hovered for its
# tooltip; a second package, then the Window menu's items chosen while the
# refresh rebuilds that menu; the window at 1200 and at 1800 pixels wide.
# With BIN naming a build with the address checker, a fault it reports
# fails the walk. Needs xvfb, x11-utils, xdotool imagemagick and python3
# (installed with apt-get when run as root).
set -eu
out=${1:-/tmp/brisvale-shots}
bin=${BIN:-build/run/bin/brisvale}
display=${XDISPLAY:-}
screen=${SCREEN:-1920x1200}
small=${SMALL_SCREEN:-1280x800}
mkdir -p "$out"

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xwininfo >/dev/null || need+=(x11-utils)
command -v xdotool >/dev/null || need+=(xdotool)
command -v import >/dev/null || need+=(imagemagick)
command -v python3 >/dev/null || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  else
    echo "Missing: ${need[*]}" >&2; exit 1
  fi
fi

home=$(mktemp -d)
app=
xvfb=
# A fresh X server of the given size, on the display asked for or the first
# free one from :87 on.
serve() {
  if [ -z "$display" ]; then
    for n in $(seq 87 199); do
      [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
    done
  fi
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  sleep 1
  kill -0 $xvfb 2>/dev/null || { echo "Xvfb did not start on $display" >&2; exit 1; }
}
trap 'kill $app 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
# Ends the program and the X server, then serves a fresh one of the size given.
reserve() {
  kill $app 2>/dev/null || true
  wait $app 2>/dev/null || true
  kill $xvfb
  wait $xvfb 2>/dev/null || true
  display=${XDISPLAY:-}
  serve "$1"
}
export HOME=$home QT_QPA_PLATFORM=xcb
serve "$screen"

start() {
  "$bin" >"$out/run.log" 2>&1 &
  app=$!
  for _ in $(seq 50); do
    xwininfo -root -tree | grep -q '"Brisvale Publisher' && break
    sleep 0.2
  done
  sleep 1.5
  read -r wx wy _ <<<"$(place "Brisvale Publisher")"
}
shot() { import -window root "$out/$1.png"; }
# The outer place of the first window whose title starts so: x y width.
place() {
  xwininfo -root -tree | awk -v t="\"$1" 'index($0, t) {
    split($NF, a, "+"); split($(NF-1), s, "x"); print a[2], a[3], s[1]; exit }' | {
    read -r x y w; echo "$x $y $w"; }
}
# The chooser: the name field, the auto-open tick and the Save As / Open
# button, at their places within it (measured on a screenshot).
chooser_save() {
  read -r cx cy _ <<<"$(place "$1")"
  xdotool mousemove $((cx + 250)) $((cy + 728)) click 1
  xdotool type --delay 60 "$2"
  xdotool mousemove $((cx + 25)) $((cy + 763)) click 1
  sleep 0.5
  xdotool mousemove $((cx + 550)) $((cy + 748)) click 1
}
# A click at a point of the main window's scene (without a window manager
# no frame is added), at the place the window came out at.
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep 0.7; }

start
xwininfo -root -tree | grep -E '"Brisvale (Publisher|Console)' | tee "$out/windows.txt"
shot 01-start

# Places measured on a screenshot of the first start (Qt's Fusion look).
# Top toolbar: New, Open, Save, Save As; the bottom one: Zoom Out, the
# zoom combo, Zoom In, Fit Selection, Fit View, then the view buttons.
click 58 39
shot 02-new
click 447 941
shot 03-book-view
click 175 941
shot 04-zoom-in
click 245 941
shot 05-fit-view
click 163 39
sleep 0.5
# The chooser comes where it lies within the screen (the stored 500, 500
# would reach below it): type the name, tick auto-open, Save As.
xwininfo -root -tree | grep -E '"Save As"' | tee -a "$out/windows.txt"
shot 06-chooser
chooser_save "Save As" report
sleep 1.5
shot 07-saved
xwininfo -root -tree | grep -E '"Brisvale Publisher' | tee -a "$out/windows.txt"

# Exit from the File menu, timed from the settings write (the first step of
# Exit, just before the window hides) to the process's end, as a process
# handle sees it (the shell's own wait comes up to 0.1 s late); then start
# again: auto-open reopens report.zrt.
click 20 8
python3 -c 'import os, select, sys, time
fd = os.pidfd_open(int(sys.argv[1]))
select.select([fd], [], [])
print(time.time_ns())' "$app" >"$home/ended" &
waiter=$!
sleep 0.3
xdotool mousemove $((wx + 60)) $((wy + 161)) click 1
wait $waiter
written=$(stat -c %.9Y "$home/zarto/brisvale.xml" | tr -d .)
echo "exit: $((($(cat "$home/ended") - written) / 1000000)) ms from the settings write to the process's end" |
  tee -a "$out/windows.txt"
wait $app || echo "exit status $?" >>"$out/windows.txt"
start
shot 08-reopened
xwininfo -root -tree | grep -E '"Brisvale Publisher' | tee -a "$out/windows.txt"

# A small screen: the main window, the console and the chooser within it.
rm -f "$home/zarto/brisvale.xml"
reserve "$small"
start
shot 09-small-start
click 93 39
sleep 0.5
shot 10-small-chooser
xwininfo -root -tree | grep -F '("brisvale" "brisvale")' | grep -v '"brisvale": ("brisvale"' | tee -a "$out/windows.txt"

if [ -n "${LONG_BOOK:-}" ]; then
  reserve "$screen"
  book=$(realpath "$LONG_BOOK")
  mkdir -p "$home/zarto"
  cat >"$home/zarto/brisvale.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<zarto:document xmlns:zarto="http://www.brisvale-publisher.org/2026/zarto">
    <zarto:Settings>
        <zarto:FileChooser>
            <zarto:Coordinates zarto:height="790.0" zarto:width="800.0" zarto:x="500.0" zarto:y="500.0"/>
            <zarto:RecentFiles>
                <zarto:File zarto:name="$book"/>
            </zarto:RecentFiles>
            <zarto:RecentDirectories>
            </zarto:RecentDirectories>
            <zarto:AutoOpen zarto:AutoOpen="YES"/>
        </zarto:FileChooser>
        <zarto:MainWindow>
            <zarto:Coordinates zarto:height="1000.0" zarto:width="1200.0" zarto:x="150.0" zarto:y="150.0"/>
        </zarto:MainWindow>
        <zarto:Console>
            <zarto:Coordinates zarto:x="1450.0" zarto:y="480.0"/>
        </zarto:Console>
    </zarto:Settings>
</zarto:document>
EOF
  start
  sleep 2
  shot 11-long-opened
  click 447 941
  sleep 1
  shot 12-long-book-view
  click 175 941
  sleep 1
  shot 13-long-zoomed-in
  click 245 941
  sleep 1
  shot 14-long-fit-view
  xwininfo -root -tree | grep -E '"Brisvale Publisher' | tee -a "$out/windows.txt"
fi

# The walk of the menus and toolbars, on a fresh start, on a screen with room
# for the window at 1800 pixels and the console beside it.
rm -rf "$home/zarto"
reserve "${WALK_SCREEN:-3300x1200}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:halt_on_error=1}
start
main=$(xwininfo -root -tree | awk '/"Brisvale Publisher/ {print $1; exit}')
console=$(xwininfo -root -tree | awk '/"Brisvale Console/ {print $1; exit}')
xdotool windowmove "$console" 2000 150
sleep 0.7
shot 51-empty
# Places measured on a screenshot: the menu titles File, Export, Edit,
# Operation, Book, Page, Window, Help along the bar; an item's row is 22
# pixels, the first at 29.
titles=(20 64 110 166 226 270 323 375)
names=(file export edit operation book page window help)
menu() { click "${titles[$1]}" 8; }
item() { click $((titles[$1] + 40)) $((29 + 22 * $2)); }
click 58 39                    # New
menu 4; item 4 0               # Book > Add Book
for i in 0 1 2 3 4 5; do
  menu "$i"
  shot "51-menu-${names[$i]}"
  xdotool key Escape
  sleep 0.4
done
# A tooltip shows once the pointer rests on a button.
hover() {
  xdotool mousemove $((wx + $1)) $((wy + $2))
  sleep 2
  shot "51-tooltip-$3"
  xdotool mousemove $((wx + 600)) $((wy + 500))
  sleep 0.6
}
hover 58 39 top                # New
hover 18 110 left              # Selection Tool
hover 175 941 bottom           # Zoom In
click 307 941                  # One Page View: the bottom paging set shows
hover 1165 941 corner          # Page Scroll Direction
click 1165 941                 # the pages run down: the right set shows
hover 1164 901 right           # Page Last
click 58 39                    # a second package
menu 6
shot 51-menu-window
item 6 0                       # the first package again
for i in 1 0 1 0; do           # each item again while the menu is rebuilt
  menu 6; item 6 "$i"
done
menu 7
shot 51-menu-help
xdotool key Escape
sleep 0.4
for width in 1200 1800; do
  xdotool windowsize "$main" "$width" 961
  sleep 1.5
  shot "51-window-$width"
done
if grep -q 'ERROR: AddressSanitizer' "$out/run.log"; then
  grep -A30 'ERROR: AddressSanitizer' "$out/run.log" >&2
  exit 1
fi
kill -0 $app || { echo "the program ended during the walk" >&2; tail -20 "$out/run.log" >&2; exit 1; }
echo "walk: eight menus, five tooltips, the Window menu chosen five times, two widths" | tee -a "$out/windows.txt"
