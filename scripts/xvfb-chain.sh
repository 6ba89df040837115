#!/usr/bin/env bash
# Chains two text frames in the real program on a virtual X display: a
# package written by zarto_chain_fixture (page 1: an outlined frame whose
# text runs past its bottom; page 2: an empty outlined frame) is opened at
# start (auto-open) in an empty temporary home; then only the mouse: Two
# Page View, the Selection tool, a click on the full frame, a Control-click
# on the empty one, the left toolbar's Chain Tool (the text goes on in the
# frame on page 2), Unchain Tool (it comes back), Operation > Undo twice
# (chained again, then as it was). Screenshots 57-before.png,
# 57-click.png, 57-selected.png, 57-chained.png, 57-unchained.png,
# 57-rechained.png and 57-undone.png go to the folder given (default
# /tmp/brisvale-shots). Needs xvfb, x11-utils, xdotool and imagemagick.
set -eu
out=${1:-/tmp/brisvale-shots}
display=${XDISPLAY:-:89}
fixture=${FIXTURE:-build/run/bin/zarto_chain_fixture}
mkdir -p "$out"
out=$(cd "$out" && pwd)
. "$(dirname "$0")/xvfb-session.sh"
package="$out/57-chain.zrt"
rm -f "$package"
home=$(mktemp -d)
HOME=$home "$fixture" "$package"
xvfb_auto_open "$package"
xvfb_session_start 57-run.log

at 409 951 1                              # Two Page View
at 168 121                                # Selection Tool
shot 57-before
at 286 330 1                              # 3 pixels left of the full frame (page 1)
shot 57-click
xdotool keydown ctrl; sleep 0.2
at 825 420 0.3                            # 3 pixels left of the empty frame (page 2)
xdotool keyup ctrl; sleep 0.8
shot 57-selected
at 167 550 1.2                            # Chain Tool
shot 57-chained
# With both still selected, Unchain Tool takes the text back and its Undo
# chains them again; one more Undo takes the chaining back.
at 167 586 1.2                            # Unchain Tool
shot 57-unchained
at 315 18 0.7; at 326 61 1.2              # Operation > Undo
shot 57-rechained
at 315 18 0.7; at 326 61 1.2              # Operation > Undo
shot 57-undone
