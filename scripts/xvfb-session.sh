# Sourced by the Xvfb drive scripts: starts the real program on a virtual X
# display of 2700x1100 with an empty temporary home folder, waits for its
# window and moves it to (150, 10), so that the places the scripts click were
# measured once on a screenshot. Expects `out` (the shots folder) and
# `display`; takes the program from BIN. Afterwards `at x y [pause]` clicks,
# `drag` and `release` drag, and `shot name` saves the screen as
# $out/name.png; everything started is stopped and the home folder removed
# when the script exits.
# A caller that prepares the home folder first (xvfb_auto_open) makes it
# itself and sets `home` before the start.
# usage: xvfb_session_start <log name> [program arguments]
xvfb_session_start() {
  bin=${BIN:-build/run/bin/brisvale}
  mkdir -p "$out"
  for tool in Xvfb xwininfo xdotool import; do
    command -v "$tool" >/dev/null || { echo "Missing $tool (scripts/ensure-deps.sh installs it)" >&2; exit 1; }
  done
  home=${home:-$(mktemp -d)}
  Xvfb "$display" -screen 0 2700x1100x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  app=
  trap 'kill $app 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
  export DISPLAY=$display HOME=$home QT_QPA_PLATFORM=xcb
  sleep 1
  "$bin" "${@:2}" >"$out/$1" 2>&1 &
  app=$!
  for _ in $(seq 50); do
    xwininfo -root -tree | grep -q '"Brisvale Publisher' && break
    sleep 0.2
  done
  sleep 1.5
  # No window manager, so no frame: the scene's top lands at y 10.
  main=$(xwininfo -root -tree | awk '/"Brisvale Publisher/ {print $1; exit}')
  xdotool windowmove "$main" 150 10
  sleep 0.7
}
at() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }
# `drag x y x2 y2`: pressed at (x, y), moved to (x2, y2) in five steps, the
# button still held; `release [pause]` lets it go.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.2
  for k in 1 2 3 4 5; do
    xdotool mousemove $(($1 + ($3 - $1) * k / 5)) $(($2 + ($4 - $2) * k / 5))
    sleep 0.1
  done
  sleep 0.3
}
release() { xdotool mouseup 1; sleep "${1:-0.8}"; }
shot() { import -window root "$out/$1.png"; }
# Writes a settings file into $home that opens the package at start (its
# folder as the chooser's recent one) with the main window at (150, 150),
# 1200 x 1000, and the console beside it.
# usage: xvfb_auto_open <package path>
xvfb_auto_open() {
  mkdir -p "$home/zarto"
  cat >"$home/zarto/brisvale.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<zarto:document xmlns:zarto="http://www.brisvale-publisher.org/2026/zarto"><zarto:Settings><zarto:FileChooser>
<zarto:Coordinates zarto:x="500.0" zarto:y="500.0" zarto:width="600.0" zarto:height="400.0"/>
<zarto:RecentFiles><zarto:File zarto:name="$1"/></zarto:RecentFiles>
<zarto:RecentDirectories><zarto:Directory zarto:name="$(dirname "$1")"/></zarto:RecentDirectories>
<zarto:AutoOpen zarto:AutoOpen="YES"/></zarto:FileChooser>
<zarto:MainWindow><zarto:Coordinates zarto:height="1000.0" zarto:width="1200.0" zarto:x="150.0" zarto:y="150.0"/>
</zarto:MainWindow><zarto:Console><zarto:Coordinates zarto:x="1450.0" zarto:y="480.0"/></zarto:Console>
</zarto:Settings></zarto:document>
XML
}
