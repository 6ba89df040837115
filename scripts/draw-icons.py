#!/usr/bin/env python3
"""Draws the program's own toolbar pictograms into resources/icons.

Each icon is a framed tile with a short glyph taken from its name (the
capitals of the command word: "SaveAs24.gif" shows "SA"), at the size its
name ends in (16, 17, 18, 24, 25, 72; 17 otherwise). The output is committed,
so no build needs ImageMagick. Run: scripts/draw-icons.py (Debian's
imagemagick package, /usr/bin/convert, and fonts-croscore).
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SOURCE = os.path.join(ROOT, "src", "zartofx", "app", "fx", "FX_Icons.cpp")
OUT = os.path.join(ROOT, "resources", "icons")
CONVERT = "/usr/bin/convert"
FONT = "/usr/share/fonts/truetype/croscore/Arimo-Bold.ttf"
LOGO = "zartoLogoRed850Font.gif"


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


def glyph_of(name):
    word = re.sub(r"[^A-Za-z]", "", name[:-4].split("_")[0])
    caps = "".join(c for c in word if c.isupper())
    if not word:
        return "?"
    if not word[0].isupper():
        caps = word[0] + caps
    return (caps or word)[:2]


def draw(name):
    s = size_of(name)
    g = glyph_of(name)
    point = max(6, int(s * (0.62 if len(g) == 1 else 0.46)))
    subprocess.run([CONVERT, "-size", "%dx%d" % (s, s), "xc:#e8ecf2", "-fill", "none", "-stroke", "#3a5a8c",
                    "-draw", "rectangle 0,0 %d,%d" % (s - 1, s - 1), "-stroke", "none", "-fill", "#1d2f4f",
                    "-font", FONT, "-pointsize", str(point), "-gravity", "center", "-annotate", "+0+0", g,
                    os.path.join(OUT, name)], check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    for n in names():
        draw(n)
    subprocess.run([CONVERT, "-size", "340x80", "xc:white", "-fill", "#b01818", "-font", FONT, "-pointsize", "44",
                    "-gravity", "center", "-annotate", "+0+0", "Brisvale", os.path.join(OUT, LOGO)], check=True)


if __name__ == "__main__":
    main()
