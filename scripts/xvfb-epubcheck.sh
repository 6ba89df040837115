#!/usr/bin/env bash
# The real program's two exports of the e-book fixture, checked by epubcheck.
# On a virtual X display the six-page fixture package (written by
# zarto_ebook_fixture, with or without the export settings file: pass
# --settings as the second argument) is reopened at start; the EPUB3 and the
# KF8 buttons of the top toolbar are clicked; both e-books must appear beside
# the package and pass epubcheck without fatal, error or warning. Page 1 of
# each is then drawn by headless Chromium at its own viewport, shown at
# the page's size. Screenshots
# (50-window.png, 50-page1-epub3.png, 50-page1-kf8.png) go to the folder
# given (default /tmp/brisvale-shots). Needs xvfb, x11-utils, xdotool,
# imagemagick, unzip, chromium and epubcheck.
set -eu
out=${1:-/tmp/brisvale-shots}
settings=${2:-}
bin=${BIN:-build/run/bin/brisvale}
fixture=${FIXTURE:-build/test/bin/zarto_ebook_fixture}
display=${XDISPLAY:-:89}
mkdir -p "$out"
out=$(cd "$out" && pwd)

home=$(mktemp -d)
docs="$home/docs"
mkdir -p "$docs" "$home/zarto"
"$fixture" "$docs/fixture.zrt" $settings
. "$(dirname "$0")/xvfb-session.sh"
xvfb_auto_open "$docs/fixture.zrt"

Xvfb "$display" -screen 0 2700x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
trap '[ -n "$app" ] && kill $app 2>/dev/null; kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
export DISPLAY=$display HOME=$home QT_QPA_PLATFORM=xcb
sleep 1
"$bin" >"$out/50-run.log" 2>&1 &
app=$!
for _ in $(seq 50); do
  xwininfo -root -tree | grep -q '"Brisvale Publisher' && break
  sleep 0.2
done
sleep 2
at() { xdotool mousemove $((150 + $1)) $((150 + $2)); sleep 0.3; }

# The two export buttons after the file buttons' gap on the top toolbar.
at ${EPUB3_BUTTON_X:-225} 39
xdotool click 1
sleep 1.5
at ${KF8_BUTTON_X:-258} 39
xdotool click 1
sleep 1.5
import -window root "$out/50-window.png"
ls "$docs" | tee "$out/50-files.txt"
status=0
for flavour in EPUB3 KF8; do
  book="$docs/Fixture_Book-0.0-$flavour.epub"
  test -f "$book" || { echo "no $flavour e-book" >&2; exit 1; }
  cp "$book" "$out/"
  java -jar /usr/share/java/epubcheck.jar "$book" >"$out/50-epubcheck-$flavour.txt" 2>&1 || status=1
  grep -q "No errors or warnings detected" "$out/50-epubcheck-$flavour.txt" || status=1
  cat "$out/50-epubcheck-$flavour.txt"
  # Page 1 as a reading system would draw it, at its own viewport shown at 1/G.
  page=$(mktemp -d)
  unzip -q "$book" -d "$page"
  lower=$(echo "$flavour" | tr 'A-Z' 'a-z')
  # EPUB 3 fits its drawing into the window; KF8 draws it at W x H CSS
  # pixels, which Chromium shows at half size and ImageMagick brings to the
  # page's 612 x 792.
  size=612,792
  scale=1
  if [ "$flavour" = KF8 ]; then
    size=$(grep -o 'viewBox="0 0 [0-9]* [0-9]*"' "$page/pages/page0001.xhtml" | head -1 | tr -dc '0-9 ' |
           awk '{print $3 "," $4}')
    scale=0.5
  fi
  chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files --hide-scrollbars \
    --window-size="$size" --force-device-scale-factor=$scale --screenshot="$out/50-page1-$lower.png" \
    "file://$page/pages/page0001.xhtml" >/dev/null 2>&1 || true
  mogrify -resize 612x792 "$out/50-page1-$lower.png"
  rm -rf "$page"
done
echo "shots in $out"
exit $status
