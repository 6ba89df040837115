#!/usr/bin/env bash
# Copies and pastes through the X clipboard in the real program on a virtual
# X display: the package of zarto_chain_fixture (page 1: a full outlined
# frame; page 2: an empty one) opened at start in an empty temporary home;
# Two Page View; a rectangle dragged out on page 1, selected and copied with
# Control+C; a click beside the frame on page 2 and Control+V (the rectangle
# on page 2, the page under the view's middle). Then as another program
# would: plain text "ab cd\nef" put on the clipboard with xclip, a click into
# the empty frame (the caret) and Control+V; a 400 x 200 PNG put as
# image/png, a click on page 1 (the caret ends) and Control+V (an image part
# at the top left of the page under the view's middle, page 2 here, a third
# of the page wide); a drag over words of the full frame, Control+C, and the
# clipboard read back with xclip -o into clipboard-out.txt. Screenshots
# 56-*.png go to the folder given (default /tmp/brisvale-shots). Needs xvfb,
# x11-utils, xdotool, xclip and imagemagick, and the fixture built
# (cmake --build build/run --target zarto_chain_fixture).
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
fixture=${FIXTURE:-build/run/bin/zarto_chain_fixture}
mkdir -p "$out"
out=$(cd "$out" && pwd)
command -v xclip >/dev/null || { echo "Missing xclip (scripts/ensure-deps.sh installs it)" >&2; exit 1; }
. "$(dirname "$0")/xvfb-session.sh"
package="$out/56-clip.zrt"
rm -f "$package"
home=$(mktemp -d)
HOME=$home "$fixture" "$package"
xvfb_auto_open "$package"
xvfb_session_start 56-run.log
key() { xdotool key "$1"; sleep "${2:-0.8}"; }
# xclip owns the clipboard while it runs in the foreground; stopped before the next put.
owner=
put() {
  [ -n "$owner" ] && kill "$owner" 2>/dev/null || true
  xclip -quiet -selection clipboard "$@" >/dev/null 2>&1 &
  owner=$!
  sleep 0.8
}
trap 'kill $owner 2>/dev/null || true; kill $app 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT

at 491 951 1                              # Two Page View
at 168 189                                # Rectangle Tool
drag ${RECT:-320 700 460 800}; release
at 168 121                                # Selection Tool
at ${RECT_EDGE:-317 750} 1                # 3 pixels left of the rectangle: selected
key ctrl+c
at ${PAGE2:-1000 800} 1                   # beside the frame on page 2: the page
key ctrl+v 1.2
shot 56-rect-pasted

printf 'ab cd\nef' | put -i
at ${FRAME2:-840 424} 1                   # into the empty frame on page 2: the caret
key ctrl+v 1.2
shot 56-text-pasted

convert -size 400x200 xc:orange -fill navy -draw 'rectangle 0,0 199,99' "$out/56-400x200.png"
put -t image/png -i "$out/56-400x200.png"
at ${PAGE1:-450 600} 1                    # on page 1 below the frame: the caret ends
key ctrl+v 1.5
shot 56-image-pasted

at 168 121                                # Selection Tool
drag ${WORDS:-300 345 420 345}; release   # over words of the full frame
key ctrl+c
shot 56-range-copied
xclip -selection clipboard -o > "$out/clipboard-out.txt"
echo "read back: $(cat "$out/clipboard-out.txt")"
