#!/usr/bin/env python3
"""Draws the program's icons into resources/icons.

Every icon of the registry (src/zartofx/app/fx/FX_Icons.cpp) is taken from
the Breeze icon theme where the theme has an icon that means the same
(document-new for New, zoom-in for Zoom In, ...): its SVG is rendered at the
theme's own pixel grid (16 for 16 to 18 px, 22 for 24 and 25 px, 32 twice
for 72 px) and centred on the icon's size, the number its name ends in (17
otherwise). Where the theme has nothing that fits (the page grids of the view
buttons, the page arrangements, the fit frames around pages, the small paging
steps, the cinch commands) the script draws a pictogram of its own in the
theme's colours. The colour combos' icons are solid silhouettes, since a
combo repaints every visible pixel in the colour shown.

GIF has one transparent colour: edge pixels are blended against the light
grey of a button and those under a third of cover are dropped. The output
and the theme's licence note (COPYING.breeze-icons.txt) are committed, so no
build needs the theme or ImageMagick. The script checks that every file
decodes at its size and that no two files show the same picture.

Needs (Debian 12): breeze-icon-theme, librsvg2-bin (rsvg-convert) and
imagemagick (/usr/bin/convert). Run: scripts/draw-icons.py
"""
import glob
import hashlib
import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SOURCE = os.path.join(ROOT, "src", "zartofx", "app", "fx", "FX_Icons.cpp")
OUT = os.path.join(ROOT, "resources", "icons")
THEME = "/usr/share/icons/breeze"
THEME_PACKAGE = "breeze-icon-theme"
CONVERT = "/usr/bin/convert"
RSVG = "/usr/bin/rsvg-convert"
FONT = "/usr/share/fonts/truetype/croscore/Arimo-Bold.ttf"
LOGO = "zartoLogoRed850Font.gif"
NOTE = "COPYING.breeze-icons.txt"
MATTE = "#e6e6e6"
CATEGORIES = ("actions", "places", "mimetypes", "status", "apps", "devices", "emblems", "categories", "preferences")

# The theme's colours (its ColorScheme-Text, -Highlight and -NegativeText).
INK = "#232629"
BLUE = "#3daee9"
RED = "#da4453"
PAPER = "#fcfcfc"

# Registry name -> theme icon, optionally mirrored ("flop").
THEME_ICONS = {
    "New16.gif": "document-new", "New24.gif": "document-new",
    "Open16.gif": "document-open", "Open24.gif": "document-open",
    "Save16.gif": "document-save", "Save24.gif": "document-save",
    "SaveAs16.gif": "document-save-as", "SaveAs24.gif": "document-save-as",
    "Print16.gif": "document-print", "Print24.gif": "document-print",
    "PDFprint25.gif": "application-pdf",
    "EpubExportBolder25.gif": "application-epub+zip",
    "CloseWindow16.gif": "window-close",
    "MicroUndo17.gif": "edit-undo", "MicroRedo17.gif": "edit-redo",
    "Undo16.gif": "edit-undo", "Redo16.gif": "edit-redo",
    "Undo24.gif": "edit-undo", "Redo24.gif": "edit-redo",
    # Undo or redo everything: the theme's reset arrow, mirrored for redo.
    "MacroUndo17.gif": "edit-reset", "UndoMacro24.gif": "edit-reset",
    "MacroRedo17.gif": ("edit-reset", "flop"), "RedoMacro24.gif": ("edit-reset", "flop"),
    "Cut16.gif": "edit-cut", "Cut24.gif": "edit-cut",
    "Copy16.gif": "edit-copy", "Copy24.gif": "edit-copy",
    "Paste16.gif": "edit-paste", "Paste24.gif": "edit-paste",
    "Delete16.gif": "edit-delete", "Delete24.gif": "edit-delete",
    "Exp.gif": "insert-math-expression",
    "JoinText.gif": "format-join-node", "BreakText.gif": "format-break-node",
    "Selection.gif": "edit-select", "Selection25.gif": "edit-select", "Selection72.gif": "edit-select",
    "Text.gif": "draw-text", "Text25.gif": "draw-text",
    "Polygon.gif": "draw-polygon", "Polyline.gif": "draw-polyline",
    "Rectangle.gif": "draw-rectangle", "Rectangle25.gif": "draw-rectangle",
    "Line17.gif": "draw-line", "Line25.gif": "draw-line",
    "Ecllipse.gif": "draw-ellipse", "Ellipse25.gif": "draw-ellipse",
    "PathOpen17.gif": "path-mode-polyline", "PathClose17.gif": "format-connect-node",
    "PathBezier17.gif": "format-segment-curve",
    "PathCubicAliased17.gif": "draw-bezier-curves", "PathCubicAliased25.gif": "draw-bezier-curves",
    "PathLine17.gif": "format-segment-line", "PathLine25.gif": "format-segment-line",
    # Chained cells: the text flows on from one frame into the next.
    "Chain17.gif": "text-frame-link", "Chain25.gif": "text-frame-link",
    "Unchain17.gif": "text-frame-unlink", "Unchain25.gif": "text-frame-unlink",
    "Outline17_2.gif": "select-rectangular", "Outline25.gif": "select-rectangular",
    "ChainPaint2_17.gif": "link", "ChainPaint25.gif": "link",
    "PartGuide17.gif": "edit-guides", "PartGuide25.gif": "edit-guides",
    "BackDouble17.gif": "go-first", "LeftDouble25.gif": "go-first",
    "Back17.gif": "go-previous", "Left25.gif": "go-previous",
    "Forward17.gif": "go-next", "Right25.gif": "go-next",
    "ForwardDouble17.gif": "go-last", "RightDouble25.gif": "go-last",
    "UpDouble17.gif": "go-top", "UpDouble25.gif": "go-top",
    "Up17.gif": "go-up", "Up25.gif": "go-up",
    "Down17.gif": "go-down", "Down25.gif": "go-down",
    "DownDouble17.gif": "go-bottom", "DownDouble25.gif": "go-bottom",
    "ZoomIn16.gif": "zoom-in", "ZoomIn24.gif": "zoom-in",
    "ZoomOut16.gif": "zoom-out", "ZoomOut24.gif": "zoom-out",
    "fitSelection.gif": "zoom-fit-selection", "fitSelection25.gif": "zoom-fit-selection",
    "ToString18.gif": "format-text-code", "DoubleBuffer18.gif": "window-duplicate",
    "Assert18.gif": "dialog-warning", "Logger18.gif": "text-x-log",
    # The theme's folder has its tab on the left; the right-tab one is its mirror.
    "UpFolder_LeftTab_17.gif": "go-parent-folder", "UpFolder_RightTab_17_2.gif": ("go-parent-folder", "flop"),
    "Bold16.gif": "format-text-bold", "Italic16.gif": "format-text-italic",
    "Underline16.gif": "format-text-underline",
    "FontName17.gif": "font", "FontSize17.gif": "font-size-up",
    "FontColorSolid.gif": "format-text-color",
    "LineSpace.gif": "text_line_spacing", "WordSpace.gif": "text_word_spacing",
    "CharSpace17.gif": "text_letter_spacing",
    "AlignLeft16.gif": "format-justify-left", "AlignCenter16.gif": "format-justify-center",
    "AlignRight16.gif": "format-justify-right", "AlignJustify16.gif": "format-justify-fill",
    "AlignCellTextVertTop16.gif": "format-align-vertical-top",
    "AlignCellTextVertCenter16.gif": "format-align-vertical-center",
    "AlignCellTextVertBottom16.gif": "format-align-vertical-bottom",
    # A value taken from the level above in the style cascade.
    "Inherit.gif": "view-list-tree",
    "Undefined17.gif": "question",
    "LineColor17_2.gif": "format-stroke-color",
    "LineWidth17.gif": "edit-line-width",
    "Opacity17.gif": "edit-opacity",
    "EyeHelper17 2.gif": "view-visible", "EyeHelper25.gif": "view-visible",
    "Preserve17.gif": "object-locked",
    "AlignLeft17.gif": "align-horizontal-left", "AlignHorzCenter17.gif": "align-horizontal-center",
    "AlignRight17.gif": "align-horizontal-right", "AlignTop17.gif": "align-vertical-top",
    "AlignBottom17.gif": "align-vertical-bottom", "AlignVertCenter17.gif": "align-vertical-center",
    "AlignLeftAndRight16.gif": "distribute-horizontal-equal",
    "AlignTopAndBottom16.gif": "distribute-vertical-equal",
    "Stack17.gif": "object-rows",
    # Stacking puts the other parts outside the active one (the dark anchor).
    "StackLeft17.gif": "align-horizontal-right-to-anchor",
    "StackRight17.gif": "align-horizontal-left-to-anchor",
    "StackTop17.gif": "align-vertical-bottom-to-anchor",
    "StackBottom17.gif": "align-vertical-top-to-anchor",
    "Tile17.gif": "view-grid",
    "Group.gif": "object-group", "Ungroup.gif": "object-ungroup",
    "BringToFront.gif": "object-order-front", "SendToBack.gif": "object-order-back",
    "PartFillColor17.gif": "format-fill-color",
}


def names():
    text = open(SOURCE, encoding="utf-8").read()
    table = text[text.index("kNames{"):text.index("};", text.index("kNames{"))]
    found = re.findall(r'"([^"]+\.gif)"', table)
    if len(found) != 190:
        sys.exit("expected 190 icon names, found %d" % len(found))
    return found


def size_of(name):
    m = re.search(r"(16|17|18|24|25|72)(?!.*\d)", name)
    return int(m.group(1)) if m else 17


def run(*args, data=None):
    subprocess.run(args, input=data, check=True)


def theme_file(icon, design):
    for size in (design, 22, 16, 32):
        for cat in CATEGORIES:
            path = os.path.join(THEME, cat, str(size), icon + ".svg")
            if os.path.exists(path):
                return path, size
    sys.exit("the theme has no icon %s" % icon)


def to_gif(png, out):
    # Blend the edges against a button's grey, keep what covers a third of a
    # pixel, and write one palette without dithering.
    run(CONVERT, png, "(", "-clone", "0", "-background", MATTE, "-alpha", "remove", "-alpha", "off", ")",
        "(", "-clone", "0", "-alpha", "extract", "-threshold", "33%", ")", "-delete", "0",
        "-compose", "CopyOpacity", "-composite", "+dither", "-colors", "255", "GIF:" + out)


def draw_theme(entry, s, png):
    icon, *how = entry if isinstance(entry, tuple) else (entry,)
    design = 16 if s <= 18 else 22 if s <= 25 else 32
    path, size = theme_file(icon, design)
    scale = 2 if s >= 64 else 1
    px = size * scale if size <= s else s
    run(RSVG, "-w", str(px), "-h", str(px), "-o", png, path)
    run(CONVERT, png, "-background", "none", "-gravity", "center", "-extent", "%dx%d" % (s, s), *(
        ["-flop"] if "flop" in how else []), png)


# ---- pictograms of our own, as SVG on a pixel grid of the icon's size ----

def svg(s, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (s, s, s, s, body))


def rect(x, y, w, h, fill=PAPER, stroke=INK):
    # A one-pixel outline on whole pixels: the stroke runs through pixel centres.
    if stroke is None:
        return '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" shape-rendering="crispEdges"/>' % (
            x, y, w, h, fill)
    return ('<rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="%s" stroke-width="1" '
            'shape-rendering="crispEdges"/>' % (x + 0.5, y + 0.5, w - 1, h - 1, fill, stroke))


def page(x, y, w, h, fill=PAPER):
    # A sheet with its top right corner turned down when it is large enough.
    c = 3 if w >= 8 and h >= 10 else 2 if w >= 6 and h >= 8 else 0
    if not c:
        return rect(x, y, w, h, fill)
    x0, y0, x1, y1 = x + 0.5, y + 0.5, x + w - 0.5, y + h - 0.5
    return ('<path d="M%g,%g H%g L%g,%g V%g H%g Z" fill="%s" stroke="%s" stroke-width="1" stroke-linejoin="miter"/>'
            '<path d="M%g,%g V%g H%g" fill="none" stroke="%s" stroke-width="1"/>'
            % (x0, y0, x1 - c, x1, y0 + c, y1, x0, fill, INK, x1 - c, y0, y0 + c, x1, INK))


def grid(s, cols, rows, w, h, gap_x=1, gap_y=1, top=None):
    total_w = cols * w + (cols - 1) * gap_x
    total_h = rows * h + (rows - 1) * gap_y
    x0 = (s - total_w) // 2
    y0 = (s - total_h) // 2 if top is None else top
    return "".join(page(x0 + c * (w + gap_x), y0 + r * (h + gap_y), w, h) for r in range(rows) for c in range(cols))


def fit_frame(s):
    # The corner marks of the theme's fit icons, around whatever is fitted.
    a = 4 if s < 20 else 5
    e = s - 0.5
    d = "M0.5,%g V0.5 H%g M%g,0.5 H%g V%g M%g,%g V%g H%g M%g,%g H0.5 V%g" % (
        a, a, e - a + 0.5, e, a, e, e - a + 0.5, e, e - a + 0.5, a, e, e - a + 0.5)
    return '<path d="%s" fill="none" stroke="%s" stroke-width="1"/>' % (d, INK)


def triangle(s, direction, half, depth):
    c = s / 2
    pts = {
        "left": [(c - depth / 2, c), (c + depth / 2, c - half), (c + depth / 2, c + half)],
        "right": [(c + depth / 2, c), (c - depth / 2, c - half), (c - depth / 2, c + half)],
        "up": [(c, c - depth / 2), (c - half, c + depth / 2), (c + half, c + depth / 2)],
        "down": [(c, c + depth / 2), (c - half, c - depth / 2), (c + half, c - depth / 2)],
    }[direction]
    return '<polygon points="%s" fill="%s" shape-rendering="crispEdges"/>' % (
        " ".join("%g,%g" % p for p in pts), INK)


def arrow(x1, y1, x2, y2, colour=BLUE, head=3):
    # A one-pixel line ending in a head of whole pixels, which widens by two
    # pixels a step back from its tip (horizontal or vertical only; the line
    # runs through pixel centres and the tip is the pixel at x2, y2).
    dx, dy = (x2 > x1) - (x2 < x1), (y2 > y1) - (y2 < y1)
    cx = math.ceil(x2) - 1 if dx > 0 else math.floor(x2)
    cy = math.ceil(y2) - 1 if dy > 0 else math.floor(y2)
    body = '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="1" shape-rendering="crispEdges"/>' % (
        x1, y1, x2, y2, colour)
    for k in range(int(head) + 1):
        if dx:
            body += rect(cx - dx * k, cy - k, 1, 2 * k + 1, colour, None)
        else:
            body += rect(cx - k, cy - dy * k, 2 * k + 1, 1, colour, None)
    return body


def text_lines(x, y, w, n, step=2):
    return "".join(rect(x, y + i * step, w - (2 if i == n - 1 else 0), 1, INK, None) for i in range(n))


def open_book(s):
    m = s / 2
    t, b = s * 0.22, s * 0.82
    left = "M%g,%g C%g,%g %g,%g 1.5,%g V%g C%g,%g %g,%g %g,%g Z" % (
        m, t + 1, m - 2, t - 1, 4, t - 1.5, t, b, 4, b - 1.5, m - 2, b - 1, m, b + 1)
    right = "M%g,%g C%g,%g %g,%g %g,%g V%g C%g,%g %g,%g %g,%g Z" % (
        m, t + 1, m + 2, t - 1, s - 4, t - 1.5, s - 1.5, t, b, s - 4, b - 1.5, m + 2, b - 1, m, b + 1)
    lines = "".join('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="1"/>' % (
        x1, y, x2, y, INK) for y in (t + 3.5, t + 6.5, t + 9.5)[: 3 if s > 20 else 2]
        for x1, x2 in ((3.5, m - 2.5), (m + 2.5, s - 3.5)))
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="1"/><path d="%s" fill="%s" stroke="%s" '
            'stroke-width="1"/>%s' % (left, PAPER, INK, right, PAPER, INK, lines))


def letter_a(x, y, h, colour):
    # A bold sans "A" as one outline, h pixels tall.
    w = h * 0.9
    k = h / 10.0
    pts = [(x, y + h), (x + w * 0.36, y), (x + w * 0.64, y), (x + w, y + h), (x + w - 2.6 * k, y + h),
           (x + w - 3.4 * k, y + h - 2.4 * k), (x + 3.4 * k, y + h - 2.4 * k), (x + 2.6 * k, y + h)]
    hole = [(x + 4.1 * k, y + h - 4.6 * k), (x + w - 4.1 * k, y + h - 4.6 * k), (x + w / 2, y + 2.6 * k)]
    d = "M" + " L".join("%g,%g" % p for p in pts) + " Z M" + " L".join("%g,%g" % p for p in hole) + " Z"
    return '<path d="%s" fill="%s" fill-rule="evenodd"/>' % (d, colour)


def pilcrow(s):
    k = s / 24.0
    d = ("M{a},{t} H{r} V{b} H{q} V{u} H{p} V{b} H{n} V{m} H{a} A{rad},{rad} 0 0 1 {a},{t} Z").format(
        a=11 * k, t=3 * k, r=19 * k, b=21 * k, q=17 * k, u=5 * k, p=15 * k, n=13 * k, m=12 * k, rad=4.5 * k)
    return '<path d="%s" fill="%s"/>' % (d, INK)


def cinch(axis, kept_at_start):
    # A cell's text with the kept edge as a bar and an arrow pushing the
    # other edge in.
    if axis == "x":
        if kept_at_start:
            body = rect(2, 2, 2, 13, INK, None) + text_lines(5, 5, 6, 4) + arrow(17, 8.5, 12, 8.5, head=2.5)
        else:
            body = rect(13, 2, 2, 13, INK, None) + text_lines(6, 5, 6, 4) + arrow(0, 8.5, 5, 8.5, head=2.5)
    else:
        if kept_at_start:
            body = rect(2, 2, 13, 2, INK, None) + text_lines(4, 5, 9, 3) + arrow(8.5, 17, 8.5, 12, head=2.5)
        else:
            body = rect(2, 13, 13, 2, INK, None) + text_lines(4, 7, 9, 3) + arrow(8.5, 0, 8.5, 5, head=2.5)
    return svg(17, body)


def equal_size(axis):
    if axis == "x":
        body = rect(3, 2, 11, 5, INK, None) + rect(3, 10, 11, 5) + (
            '<line x1="2.5" y1="0" x2="2.5" y2="17" stroke="%s" stroke-dasharray="1,1"/>'
            '<line x1="14.5" y1="0" x2="14.5" y2="17" stroke="%s" stroke-dasharray="1,1"/>' % (BLUE, BLUE))
    else:
        body = rect(2, 3, 5, 11, INK, None) + rect(10, 3, 5, 11) + (
            '<line x1="0" y1="2.5" x2="17" y2="2.5" stroke="%s" stroke-dasharray="1,1"/>'
            '<line x1="0" y1="14.5" x2="17" y2="14.5" stroke="%s" stroke-dasharray="1,1"/>' % (BLUE, BLUE))
    return svg(17, body)


def scroll_direction(s, horizontal):
    if s >= 24:
        if horizontal:
            body = page(2, 3, 9, 12) + page(13, 3, 9, 12) + arrow(3, 19.5, 22, 19.5, head=3) + arrow(
                22, 19.5, 2, 19.5, head=3)
        else:
            body = page(3, 2, 12, 9) + page(3, 13, 12, 9) + arrow(19.5, 3, 19.5, 22, head=3) + arrow(
                19.5, 22, 19.5, 2, head=3)
    else:
        if horizontal:
            body = page(1, 2, 7, 9) + page(9, 2, 7, 9) + arrow(2, 14.5, 15, 14.5, head=2) + arrow(
                15, 14.5, 1, 14.5, head=2)
        else:
            body = page(2, 1, 9, 7) + page(2, 9, 9, 7) + arrow(14.5, 2, 14.5, 15, head=2) + arrow(
                14.5, 15, 14.5, 1, head=2)
    return svg(s, body)


def badge(cx, cy, r, colour, sign):
    t = r * 0.55
    mark = ('<path d="M%g,%g H%g M%g,%g V%g" stroke="white" stroke-width="1.6"/>' % (
        cx - t, cy, cx + t, cx, cy - t, cy + t) if sign == "+" else
            '<path d="M%g,%g L%g,%g M%g,%g L%g,%g" stroke="white" stroke-width="1.5"/>' % (
        cx - t, cy - t, cx + t, cy + t, cx - t, cy + t, cx + t, cy - t))
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>%s' % (cx, cy, r, colour, mark)


def separator(kind):
    if kind == 5:
        body = rect(8, 1, 1, 15, "#7f8c8d", None)
    elif kind == 6:
        body = rect(7, 1, 1, 15, "#7f8c8d", None) + rect(9, 1, 1, 15, "#7f8c8d", None)
    else:
        body = rect(8, 1, 1, 15, "#7f8c8d", None) + rect(9, 1, 1, 15, "#ffffff", None)
    return svg(17, body)


def radio_buttons():
    return svg(17, '<circle cx="4.5" cy="4.5" r="3" fill="%s" stroke="%s"/><circle cx="4.5" cy="4.5" r="1.4" '
               'fill="%s"/><circle cx="4.5" cy="12.5" r="3" fill="%s" stroke="%s"/>' % (PAPER, INK, BLUE, PAPER, INK)
               + rect(10, 4, 6, 1, INK, None) + rect(10, 12, 5, 1, INK, None))


def five_spaces():
    # Five space marks in a row, the way an editor shows blanks.
    d = "M0.5,8 V11.5 H15.5 V8" + "".join(" M%g,10 V11.5" % (0.5 + 3 * i) for i in range(1, 5))
    return svg(17, '<path d="%s" fill="none" stroke="%s" stroke-width="1"/>' % (d, INK))


def chain_direction(horizontal):
    if horizontal:
        body = rect(1, 4, 6, 9) + text_lines(2, 6, 4, 3) + rect(10, 4, 6, 9) + arrow(6, 8.5, 11, 8.5, head=2)
    else:
        body = rect(4, 1, 9, 6) + text_lines(6, 2, 5, 2) + rect(4, 10, 9, 6) + arrow(8.5, 6, 8.5, 11, head=2)
    return svg(17, body)


def ebook_export():
    # An e-book reader with the theme's export arrow.
    body = ('<rect x="3.5" y="2.5" width="12" height="19" rx="1.5" fill="%s" stroke="%s"/>' % (PAPER, INK)
            + text_lines(6, 5, 7, 5, 2) + rect(8, 17, 3, 2, INK, None)
            + arrow(13, 12.5, 23, 12.5, colour=BLUE, head=3))
    return svg(25, body)


def own_pictograms():
    p = {}
    # The view buttons: how many pages a view shows, page by page.
    p["PageOne.gif"] = svg(17, grid(17, 1, 1, 10, 14))
    p["PageOne25.gif"] = svg(25, grid(25, 1, 1, 15, 20))
    p["PageTwo.gif"] = svg(17, grid(17, 2, 1, 7, 11))
    p["PageTwo25.gif"] = svg(25, grid(25, 2, 1, 10, 15))
    p["PageFour.gif"] = svg(17, grid(17, 2, 2, 7, 7))
    p["PageFour25.gif"] = svg(25, grid(25, 2, 2, 9, 10))
    p["PageEight.gif"] = svg(17, grid(17, 4, 2, 3, 6))
    p["PageEight25.gif"] = svg(25, grid(25, 4, 2, 5, 9))
    p["PageEighteen25.gif"] = svg(25, grid(25, 6, 3, 3, 6))
    p["Book.gif"] = svg(17, open_book(17))
    p["Book25.gif"] = svg(25, open_book(25))
    # Fitting the view: the theme's fit corners around what is fitted.
    p["fitPage.gif"] = svg(17, fit_frame(17) + grid(17, 1, 1, 7, 9))
    p["fitTwoPages.gif"] = svg(17, fit_frame(17) + grid(17, 2, 1, 4, 7))
    p["fitFourPages.gif"] = svg(17, fit_frame(17) + grid(17, 2, 2, 4, 4))
    p["fitBook.gif"] = svg(17, fit_frame(17) + grid(17, 3, 3, 3, 3))
    p["fitBook25.gif"] = svg(25, fit_frame(25) + grid(25, 3, 3, 4, 4))
    # Page arrangement of the book view.
    p["PageHorz16.gif"] = svg(16, grid(16, 3, 1, 4, 8))
    p["PageVert16.gif"] = svg(16, grid(16, 1, 3, 8, 4))
    p["PageGrid16.gif"] = svg(16, grid(16, 3, 3, 4, 4))
    p["PageScrollHorz17.gif"] = scroll_direction(17, True)
    p["PageScrollVert17.gif"] = scroll_direction(17, False)
    p["PageScrollHorz25.gif"] = scroll_direction(25, True)
    p["PageScrollVert25.gif"] = scroll_direction(25, False)
    # A page more or a page less.
    p["PageAdd16.gif"] = svg(16, page(2, 1, 10, 13) + badge(11.5, 11.5, 4, BLUE, "+"))
    p["Add24.gif"] = svg(24, page(1, 2, 10, 14) + page(12, 2, 10, 14) + badge(18, 18, 5, BLUE, "+"))
    p["PageDelete16.gif"] = svg(16, page(2, 1, 10, 13) + badge(11.5, 11.5, 4, RED, "x"))
    # Paging by one row or column: a small step, a small solid arrow.
    p["LeftMin25.gif"] = svg(25, triangle(25, "left", 5, 7))
    p["RightMin25.gif"] = svg(25, triangle(25, "right", 5, 7))
    p["UpMin25.gif"] = svg(25, triangle(25, "up", 5, 7))
    p["DownMin25.gif"] = svg(25, triangle(25, "down", 5, 7))
    p["PageMinLeft17.gif"] = svg(17, triangle(17, "left", 3.5, 5))
    p["PageMinRight17.gif"] = svg(17, triangle(17, "right", 3.5, 5))
    p["PageMinUpFAT17.gif"] = svg(17, triangle(17, "up", 5.5, 6))
    p["PageMinDownFAT17.gif"] = svg(17, triangle(17, "down", 5.5, 6))
    # Cinching fits a cell's frame to its text, keeping the edge drawn as a bar.
    p["CinchX_17.gif"] = cinch("x", False)
    p["CinchX2_17.gif"] = cinch("x", True)
    p["CinchY_17.gif"] = cinch("y", False)
    p["CinchY2_17.gif"] = cinch("y", True)
    p["EqualWidth17.gif"] = equal_size("x")
    p["EqualHeight17.gif"] = equal_size("y")
    p["ChainHorz17.gif"] = chain_direction(True)
    p["ChainVert17.gif"] = chain_direction(False)
    p["ParagMarker17.gif"] = svg(17, pilcrow(17))
    p["ParagMarker25.gif"] = svg(25, pilcrow(25))
    p["FiveSpaces.gif"] = five_spaces()
    p["Radio.gif"] = radio_buttons()
    p["Kf8Export25.gif"] = ebook_export()
    p["SeparatorVert05.gif"] = separator(5)
    p["SeparatorVert06.gif"] = separator(6)
    p["SeparatorVert07.gif"] = separator(7)
    # Colours: a letter over a colour bar, a coloured stroke, and the page
    # combo's solid sheet (repainted whole in the colour shown).
    p["FontColor.gif"] = svg(17, letter_a(3, 1, 11, INK) + rect(2, 13, 13, 3, RED, None))
    p["LineColor17.gif"] = svg(17, '<path d="M2,14 C6,2 10,16 15,3" fill="none" stroke="%s" stroke-width="2.2" '
                               'stroke-linecap="round"/>' % BLUE)
    p["PageFillColor17.gif"] = svg(17, '<path d="M3,1 H10 L14,5 V16 H3 Z" fill="%s"/>' % BLUE)
    p["BlankIcon16.gif"] = svg(16, "")
    p["BlankIcon17.gif"] = svg(17, "")
    return p


def decoded(path):
    # The picture as RGBA bytes with its size, through ImageMagick.
    out = subprocess.run([CONVERT, path, "-format", "%w %h\n", "-write", "info:-", "RGBA:-"], check=True,
                         capture_output=True).stdout
    head, _, pixels = out.partition(b"\n")
    w, h = (int(v) for v in head.split())
    return (w, h), pixels


def write_note(sources):
    lines = [
        "Icons of Brisvale Publisher",
        "",
        "The GIF files of this folder listed below are renderings of icons of the",
        "Breeze icon theme (KDE), as packaged by Debian in %s %s," % (THEME_PACKAGE, theme_version()),
        "converted by scripts/draw-icons.py; mirrored ones are marked so. They are",
        "covered by the theme's licence, the GNU Lesser General Public License,",
        "version 3 or later; its text and the GPL it builds on follow the package's",
        "copyright file below. The other GIF files are pictograms drawn by the",
        "script itself.",
        "",
    ]
    for name, entry in sources:
        icon, *how = entry if isinstance(entry, tuple) else (entry,)
        lines.append("  %-30s %s%s" % (name, icon, " (mirrored)" if how else ""))
    lines += ["", "=" * 72, "Debian's copyright file of %s" % THEME_PACKAGE, "=" * 72, ""]
    text = "\n".join(lines) + "\n"
    text += open("/usr/share/doc/%s/copyright" % THEME_PACKAGE, encoding="utf-8").read()
    for lic in ("LGPL-3", "GPL-3"):
        text += "\n%s\n%s\n%s\n\n" % ("=" * 72, lic, "=" * 72)
        text += open("/usr/share/common-licenses/" + lic, encoding="utf-8").read()
    open(os.path.join(OUT, NOTE), "w", encoding="utf-8").write(text)


def theme_version():
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", THEME_PACKAGE], capture_output=True, text=True)
    return out.stdout.strip() or "(version unknown)"


def main():
    table = names()
    own = own_pictograms()
    unknown = [n for n in table if n not in THEME_ICONS and n not in own]
    extra = [n for n in list(THEME_ICONS) + list(own) if n not in table]
    both = [n for n in table if n in THEME_ICONS and n in own]
    if unknown or extra or both:
        sys.exit("unmapped %s, not in the table %s, mapped twice %s" % (unknown, extra, both))
    os.makedirs(OUT, exist_ok=True)
    for old in glob.glob(os.path.join(OUT, "*.gif")):
        if os.path.basename(old) != LOGO:
            os.remove(old)
    seen = {}
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "icon.png")
        for name in table:
            s = size_of(name)
            if name in THEME_ICONS:
                draw_theme(THEME_ICONS[name], s, png)
            else:
                run(RSVG, "-w", str(s), "-h", str(s), "-o", png, data=own[name].encode())
            out = os.path.join(OUT, name)
            to_gif(png, out)
            size, pixels = decoded(out)
            if size != (s, s):
                sys.exit("%s decodes at %s, not %dx%d" % (name, size, s, s))
            key = hashlib.sha256(b"%d %d " % size + pixels).hexdigest()
            if key in seen:
                sys.exit("%s shows the same picture as %s" % (name, seen[key]))
            seen[key] = name
    if not os.path.exists(os.path.join(OUT, LOGO)):
        run(CONVERT, "-size", "340x80", "xc:white", "-fill", "#b01818", "-font", FONT, "-pointsize", "44",
            "-gravity", "center", "-annotate", "+0+0", "Brisvale", os.path.join(OUT, LOGO))
    write_note([(n, THEME_ICONS[n]) for n in table if n in THEME_ICONS])


if __name__ == "__main__":
    main()
