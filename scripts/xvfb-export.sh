#!/usr/bin/env bash
# Exports a book from the running program on a virtual X display: a package
# of three pages of shapes is put into an empty temporary home and reopened
# at start (auto-open); Export > Export As EPUB3 is chosen from the menu,
# then the KF8 button pressed on the top toolbar; both e-books must appear
# beside the package. The first page of the EPUB 3 file is then drawn by
# headless Chromium. Screenshots go to the folder given (default
# /tmp/brisvale-shots). Needs xvfb, x11-utils, xdotool, imagemagick, python3,
# unzip and chromium.
set -eu
out=${1:-/tmp/brisvale-shots}
bin=${BIN:-build/run/bin/brisvale}
display=${XDISPLAY:-:88}
mkdir -p "$out"

home=$(mktemp -d)
docs="$home/docs"
mkdir -p "$docs" "$home/zarto"

# The package, in the native format as the program writes it; PACKAGE names
# another one to export instead (its book named "New Book").
if [ -n "${PACKAGE:-}" ]; then
  cp "$PACKAGE" "$docs/shapes.zrt"
else
python3 - "$docs/shapes.zrt" <<'EOF'
import sys, zipfile
H = '<?xml version="1.0" encoding="UTF-8"?>\r'
styles = (
    '        <zarto:style zarto:name="C1" zarto:family="cell">    \r'
    '            <zarto:cell-properties zarto:text-vertical-align="top"/>      \r'
    '            <zarto:paragraph-properties zarto:text-horizontal-align="left" zarto:line-space="0.0pt"/>      \r'
    '            <zarto:span-properties zarto:text-fill-color="#000000" zarto:font-name="Tinos Regular" '
    'zarto:font-size="12.0pt" zarto:text-decoration="normal" zarto:word-space="0.0pt" zarto:char-space="0.0pt"/>      \r'
    '        </zarto:style>    \r'
    '        <zarto:style zarto:name="B1" zarto:family="book">    \r'
    '            <zarto:book-properties zarto:number-of-columns="1" zarto:page-scroll-direction="horz" '
    'zarto:page-gap="18.0" zarto:preferred-view="book"/>      \r'
    '        </zarto:style>    \r'
    '        <zarto:style zarto:name="PS1" zarto:family="page">    \r'
    '            <zarto:page-properties zarto:page-size-name="Letter" zarto:page-width="612.0" '
    'zarto:page-height="792.0" zarto:print-orientation="portrait" zarto:backgroud-color="#FFFFFF"/>      \r'
    '        </zarto:style>    \r'
    '        <zarto:style zarto:name="G1" zarto:family="graphic">    \r'
    '            <zarto:graphic-properties zarto:shape-line-width="2.0pt" zarto:shape-line-color="#000000" '
    'zarto:shape-fill-color="#FFFFFF" zarto:shape-fill-opacity="1.0"/>      \r'
    '        </zarto:style>    \r'
    '        <zarto:style zarto:name="G2" zarto:family="graphic">    \r'
    '            <zarto:graphic-properties zarto:shape-line-width="4.0pt" zarto:shape-line-color="#0000FF" '
    'zarto:shape-fill-color="#FF8000" zarto:shape-fill-opacity="0.6"/>      \r'
    '        </zarto:style>    \r'
    '        <zarto:style zarto:name="G3" zarto:family="graphic">    \r'
    '            <zarto:graphic-properties zarto:shape-line-width="1.0pt" zarto:shape-line-color="#006000" '
    'zarto:shape-fill-color="#80C0FF" zarto:shape-fill-opacity="1.0"/>      \r'
    '        </zarto:style>    \r')
def shapes(p):
    s = ''
    for i in range(4):
        y = 60 + i * 150
        s += ('                <zarto:rectangle xml:id="rect-%d-%d" zarto:graph-style="G2" zarto:x="%d.0" '
              'zarto:x2="%d.0" zarto:y="%d.0" zarto:y2="%d.0" zarto:rotation="%d.0"/>        \r'
              % (p, i, 60 + p * 20, 260 + p * 20, y, y + 100, i * 15))
        s += ('                <zarto:ellipse xml:id="ellipse-%d-%d" zarto:graph-style="G3" zarto:x="330.0" '
              'zarto:x2="550.0" zarto:y="%d.0" zarto:y2="%d.0" zarto:rotation="0.0"/>        \r'
              % (p, i, y, y + 90))
        s += ('                <zarto:line xml:id="line-%d-%d" zarto:x="40.0" zarto:x2="570.0" zarto:y="%d.0" '
              'zarto:y2="%d.0" zarto:rotation="0.0"/>        \r' % (p, i, y + 125, y + 125))
    return s
pages = ''.join('            <zarto:page xml:id="page-%d">      \r%s            </zarto:page>      \r'
                % (p, shapes(p)) for p in range(1, 4))
content = (H + '<zarto:document xmlns:zarto="http://www.brisvale-publisher.org/2026/zarto" '
           'xmlns:xml="http://www.w3.org/XML/1998/namespace" xmlns:svg="http://www.w3.org/2000/svg">\r'
           '    <zarto:version zarto:zrt-version="1.00"/>  \r'
           '    <zarto:styles>  \r' + styles + '    </zarto:styles>  \r'
           '    <zarto:package>  \r'
           '        <zarto:book zarto:name="New Book" zarto:text-style="C1" zarto:book-style="B1" '
           'zarto:page-style="PS1" zarto:page-graph-style="G1" zarto:part-graph-style="G1">    \r'
           + pages + '        </zarto:book>    \r    </zarto:package>  \r</zarto:document>\r')
manifest = (H + '<zarto:manifest xmlns:zarto="http://www.brisvale-publisher.org/2026/zarto">\r'
            '    <zarto:font-list/>  \r    <zarto:image-list/>  \r</zarto:manifest>\r')
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('content.xml', content)
    z.writestr('manifest.xml', manifest)
EOF
fi
. "$(dirname "$0")/xvfb-session.sh"
xvfb_auto_open "$docs/shapes.zrt"

Xvfb "$display" -screen 0 2700x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
export DISPLAY=$display HOME=$home QT_QPA_PLATFORM=xcb
sleep 1
"$bin" >"$out/export-run.log" 2>&1 &
app=$!
for _ in $(seq 50); do
  xwininfo -root -tree | grep -q '"Brisvale Publisher' && break
  sleep 0.2
done
sleep 2
shot() { import -window root "$out/$1.png"; }
# WINDOW_Y: where the window's top lands when the screen moved it up.
at() { xdotool mousemove $((150 + $1)) $((${WINDOW_Y:-150} + $2)); sleep 0.3; }
shot 49-opened

# The Export menu beside File, its first item; then the KF8 button, the
# second after the file buttons' gap on the top toolbar.
at ${EXPORT_MENU_X:-55} 8
xdotool click 1
sleep 0.7
at ${EXPORT_MENU_X:-55} 35
shot 49-export-menu
xdotool click 1
sleep 1.5
ls "$docs" | tee "$out/export-files.txt"
at ${KF8_BUTTON_X:-226} 39
xdotool click 1
sleep 1.5
shot 49-after-exports
ls "$docs" | tee "$out/export-files.txt"
test -f "$docs/New_Book-0.0-EPUB3.epub"
test -f "$docs/New_Book-0.0-KF8.epub"
cp "$docs"/*.epub "$out/"

# Page 1 as a reading system would draw it.
page=$(mktemp -d)
unzip -q "$docs/New_Book-0.0-EPUB3.epub" -d "$page"
chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files --hide-scrollbars \
  --window-size=612,792 --screenshot="$out/49-page1.png" "file://$page/pages/page0001.xhtml" \
  >/dev/null 2>&1
rm -rf "$page"
echo "shots in $out"
