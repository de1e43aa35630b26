#!/usr/bin/python3
"""Draws Velmora's named pictures as SVG files into this folder.

The SVG files are the artwork the program compiles in; this script is how they were made,
so that the family keeps one style (palette, tile shapes, stroke widths). Text is turned
into outlines here, so the pictures need no fonts at run time.

Needs python3-fonttools and the Noto CJK and DejaVu fonts (fonts-noto-cjk,
fonts-dejavu-core). Run it from anywhere: /usr/bin/python3 src/resources/art/generate.py
"""

import math
import os

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTCollection, TTFont

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- palette

INK_900 = "#0f3140"
INK_800 = "#143f50"
INK_700 = "#1b4d60"
SLATE_800 = "#263f50"
SLATE_600 = "#4d6577"
SLATE_400 = "#8da1ae"
SLATE_300 = "#b7c6cf"
SLATE_200 = "#d3dde3"
SLATE_100 = "#e6edf1"
SLATE_50 = "#f2f6f8"
TEAL_700 = "#126f6f"
TEAL_600 = "#178582"
TEAL_500 = "#1f9a94"
TEAL_400 = "#3fb3a8"
TEAL_100 = "#d5eeea"
TEAL_50 = "#e9f6f4"
AMBER_500 = "#ee9b2f"
AMBER_400 = "#f6b45a"
AMBER_300 = "#ffc874"
CORAL_500 = "#d9463f"
CORAL_600 = "#b8352f"
ON_DARK = "#cddde4"
WHITE = "#ffffff"

# ---------------------------------------------------------------- fonts and text


class Font:
    def __init__(self, path, index=None):
        self.font = TTCollection(path).fonts[index] if index is not None else TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upm = self.font["head"].unitsPerEm
        self.hmtx = self.font["hmtx"]

    def names(self, text):
        return [self.cmap[ord(c)] for c in text]

    def advance(self, text, size, spacing=0.0):
        widths = [self.hmtx[n][0] for n in self.names(text)]
        return sum(widths) * size / self.upm + spacing * max(0, len(text) - 1)


_FONTS = {}


def font(kind):
    if kind not in _FONTS:
        noto = "/usr/share/fonts/opentype/noto/"
        dejavu = "/usr/share/fonts/truetype/dejavu/"
        paths = {
            "sans": (noto + "NotoSansCJK-Regular.ttc", 2),
            "sans-bold": (noto + "NotoSansCJK-Bold.ttc", 2),
            "serif-bold": (noto + "NotoSerifCJK-Bold.ttc", 2),
            "latin-bold": (dejavu + "DejaVuSans-Bold.ttf", None),
        }
        _FONTS[kind] = Font(*paths[kind])
    return _FONTS[kind]


def num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def text_d(text, kind, size, x, y, anchor="start", spacing=0.0):
    """Path data of a line of text with its baseline at y."""
    f = font(kind)
    if anchor == "middle":
        x -= f.advance(text, size, spacing) / 2
    elif anchor == "end":
        x -= f.advance(text, size, spacing)
    pen = SVGPathPen(f.glyphs, ntos=num)
    scale = size / f.upm
    for name in f.names(text):
        f.glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, y)))
        x += f.hmtx[name][0] * scale + spacing
    return pen.getCommands()


def text(t, kind, size, x, y, fill, anchor="start", spacing=0.0, opacity=None):
    op = f' fill-opacity="{opacity}"' if opacity is not None else ""
    return f'<path d="{text_d(t, kind, size, x, y, anchor, spacing)}" fill="{fill}"{op}/>'


def glyph(t, kind, size, cx, cy, fill, opacity=None):
    """Text whose outline box is centred on (cx, cy)."""
    f = font(kind)
    bounds = BoundsPen(f.glyphs)
    scale = size / f.upm
    x = 0.0
    for name in f.names(t):
        f.glyphs[name].draw(TransformPen(bounds, (scale, 0, 0, -scale, x, 0)))
        x += f.hmtx[name][0] * scale
    x0, y0, x1, y1 = bounds.bounds
    return text(t, kind, size, cx - (x0 + x1) / 2, cy - (y0 + y1) / 2, fill, opacity=opacity)


# ---------------------------------------------------------------- files

WRITTEN = []


def svg(name, w, h, body, defs=""):
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    content = (
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
        f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f"{defs_block}{body}</svg>\n"
    )
    path = os.path.join(HERE, name.lower() + ".svg")
    with open(path, "w", encoding="utf-8") as out:
        out.write(content)
    WRITTEN.append(name.lower())


def vgrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
        for o, c, a in [(st + (None,))[:3] for st in stops]
    )
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def stroke(color, width, extra=""):
    return (f'fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra}')


# ---------------------------------------------------------------- module icons (36 x 36)
#
# Each glyph is drawn with four roles so that the same drawing serves both looks:
#   line   outlines           fill   soft fill inside shapes
#   detail details on fills   accent the warm highlight
# plus "solid" (a filled shape in the main colour) and "on_solid" (marks drawn on it).

NORMAL = dict(line=SLATE_800, fill=TEAL_100, fill_op=1, detail=TEAL_600, accent=AMBER_500,
              solid=TEAL_600, on_solid=WHITE)
HIGHLIGHT = dict(line=WHITE, fill=WHITE, fill_op=0.24, detail=WHITE, accent=AMBER_300,
                 solid=WHITE, on_solid=TEAL_700)


def soft(c):
    return f'fill="{c["fill"]}" fill-opacity="{c["fill_op"]}"'


def glyph_initials(c):  # lips
    lips = ("M7.5 18.5 C10.5 13.5 13.5 12.5 16 14.2 C17.3 13.3 18.7 13.3 20 14.2 "
            "C22.5 12.5 25.5 13.5 28.5 18.5 C25.5 23.8 21.5 25.5 18 25.5 "
            "C14.5 25.5 10.5 23.8 7.5 18.5 Z")
    return (f'<path d="{lips}" {soft(c)} stroke="{c["line"]}" stroke-width="2" stroke-linejoin="round"/>'
            f'<path d="M9.5 18.5 C13.5 20.2 22.5 20.2 26.5 18.5" {stroke(c["detail"], 1.6)}/>'
            f'<path d="M14.5 22.6 C16.8 23.4 19.2 23.4 21.5 22.6" {stroke(c["accent"], 1.4)}/>'
            f'<path d="M27.5 8.5 C29 9.8 29.8 11.2 29.8 13" {stroke(c["accent"], 1.6)}/>'
            f'<path d="M25.2 10 C26.1 10.8 26.6 11.7 26.6 12.8" {stroke(c["accent"], 1.6)}/>')


def glyph_finals(c):  # sound wave under a tone mark
    wave = "M6 19 C8.5 19 9 12 12 12 C15 12 15 26 18 26 C21 26 21 12 24 12 C27 12 27.5 19 30 19"
    return (f'<path d="M14 7.5 H22" {stroke(c["accent"], 2.2)}/>'
            f'<path d="{wave}" {stroke(c["line"], 2.2)}/>'
            f'<circle cx="6" cy="19" r="1.6" fill="{c["detail"]}"/>'
            f'<circle cx="30" cy="19" r="1.6" fill="{c["detail"]}"/>')


def glyph_spelling(c):  # blocks b + a
    return (f'<path d="M11 11 C11 6.5 25 6.5 25 11" {stroke(c["accent"], 1.6)}/>'
            f'<path d="M22.8 9.6 L25 11.4 L26.6 9" {stroke(c["accent"], 1.6)}/>'
            f'<rect x="5" y="13" width="12" height="15" rx="3" {soft(c)} stroke="{c["line"]}" stroke-width="1.8"/>'
            f'<rect x="19" y="13" width="12" height="15" rx="3" fill="{c["solid"]}"/>'
            + glyph("b", "latin-bold", 11, 11, 20.5, c["line"])
            + glyph("a", "latin-bold", 11, 25, 21.3, c["on_solid"]))


def glyph_cards(c):  # a picture
    return (f'<rect x="10" y="6.5" width="20" height="16" rx="3" fill="none" stroke="{c["line"]}" '
            f'stroke-width="1.6" stroke-opacity="0.45"/>'
            f'<rect x="6" y="10" width="21" height="18" rx="3" {soft(c)} stroke="{c["line"]}" stroke-width="2"/>'
            f'<path d="M7.5 26.5 L13.5 18.5 L17.5 23 L20.5 20 L25.5 26.5 Z" fill="{c["detail"]}"/>'
            f'<circle cx="21.5" cy="15" r="2.3" fill="{c["accent"]}"/>')


def glyph_characters(c):  # 字 in a practice square
    return (f'<rect x="7" y="7" width="22" height="22" rx="3" {soft(c)} stroke="{c["line"]}" stroke-width="2"/>'
            f'<path d="M18 8 V28 M8 18 H28" fill="none" stroke="{c["detail"]}" stroke-width="1" '
            f'stroke-dasharray="1.5 1.5" stroke-opacity="0.4"/>'
            + glyph("字", "serif-bold", 18.5, 18, 18.2, c["line"]))


def glyph_conversion(c):  # 拼 with an arrow to its pinyin
    return (glyph("拼", "sans-bold", 14.5, 12, 12.5, c["line"])
            + f'<path d="M21.5 9.5 C26 9.5 28.5 12 28.5 17" {stroke(c["accent"], 1.8)}/>'
            f'<path d="M26.3 15 L28.5 17.6 L30.7 15" {stroke(c["accent"], 1.8)}/>'
            f'<rect x="9" y="21.5" width="20" height="9" rx="4.5" fill="{c["solid"]}"/>'
            + text("pīn", "latin-bold", 7.6, 19, 28.6, c["on_solid"], anchor="middle"))


def glyph_writing(c):  # a brush over a stroke of ink
    tip = "M15 20.5 C11.5 23 10 26 8 29.2 C11.8 28.8 15.6 27 17.3 23 Z"
    return (f'<path d="M7 30.5 C13 28.5 20 31.5 29.5 28.2" {stroke(c["detail"], 2)}/>'
            f'<path d="M28 6.5 L18.2 19.3" {stroke(c["line"], 3.4)}/>'
            f'<path d="M18.6 18.8 L16.3 21.7" {stroke(c["accent"], 4.6, extra="")}/>'
            f'<path d="{tip}" fill="{c["line"]}"/>')


def glyph_hsk(c):  # a book with HSK on its cover
    return (f'<rect x="8" y="6" width="21" height="24" rx="2.5" {soft(c)} stroke="{c["line"]}" stroke-width="2"/>'
            f'<path d="M12.5 6.5 V29.5" {stroke(c["line"], 1.6)}/>'
            f'<path d="M22 6 V13 L24 11.4 L26 13 V6 Z" fill="{c["accent"]}"/>'
            f'<rect x="13.5" y="16" width="14" height="8" rx="2" fill="{c["solid"]}"/>'
            + glyph("HSK", "latin-bold", 6.4, 20.5, 20, c["on_solid"]))


def glyph_dialogue(c):  # two speech bubbles
    back = "M10.5 7 H19.5 A4.5 4.5 0 0 1 24 11.5 V14.5 A4.5 4.5 0 0 1 19.5 19 H12 L8 22.5 V18.2 A4.5 4.5 0 0 1 6 14.5 V11.5 A4.5 4.5 0 0 1 10.5 7 Z"
    front = "M16.5 15 H25.5 A4.5 4.5 0 0 1 30 19.5 V22.5 A4.5 4.5 0 0 1 28 26.2 V30.5 L24 27 H16.5 A4.5 4.5 0 0 1 12 22.5 V19.5 A4.5 4.5 0 0 1 16.5 15 Z"
    return (f'<path d="{back}" {soft(c)} stroke="{c["line"]}" stroke-width="1.8" stroke-linejoin="round"/>'
            f'<path d="M10 11.5 H20 M10 14.5 H16" {stroke(c["detail"], 1.4)}/>'
            f'<path d="{front}" fill="{c["solid"]}"/>'
            f'<circle cx="17" cy="21" r="1.4" fill="{c["on_solid"]}"/>'
            f'<circle cx="21" cy="21" r="1.4" fill="{c["on_solid"]}"/>'
            f'<circle cx="25" cy="21" r="1.4" fill="{c["accent"]}"/>')


def glyph_lessons(c):  # an open book
    left = "M18 11 C14.5 8.6 10 8.3 5.5 9.4 V27.4 C10 26.4 14.5 26.7 18 29 Z"
    right = "M18 11 C21.5 8.6 26 8.3 30.5 9.4 V27.4 C26 26.4 21.5 26.7 18 29 Z"
    lines = ("M8.5 14 C10.5 13.5 12.8 13.6 15 14.3 M8.5 18 C10.5 17.5 12.8 17.6 15 18.3 "
             "M8.5 22 C10.5 21.5 12.8 21.6 15 22.3 M21 14.3 C23.2 13.6 25.5 13.5 27.5 14 "
             "M21 18.3 C23.2 17.6 25.5 17.5 27.5 18")
    return (f'<path d="{left}" {soft(c)} stroke="{c["line"]}" stroke-width="1.8" stroke-linejoin="round"/>'
            f'<path d="{right}" {soft(c)} stroke="{c["line"]}" stroke-width="1.8" stroke-linejoin="round"/>'
            f'<path d="{lines}" {stroke(c["detail"], 1.3)}/>'
            f'<path d="M23 21 V28 L25 26.4 L27 28 V21 Z" fill="{c["accent"]}"/>')


def glyph_practice(c):  # a microphone with sound
    return (f'<rect x="14" y="5.5" width="8" height="15" rx="4" {soft(c)} stroke="{c["line"]}" stroke-width="2"/>'
            f'<path d="M16.2 10 H19.8 M16.2 13.5 H19.8" {stroke(c["detail"], 1.3)}/>'
            f'<path d="M10.5 16 C10.5 21 13.5 24 18 24 C22.5 24 25.5 21 25.5 16" {stroke(c["line"], 2)}/>'
            f'<path d="M18 24 V29.5 M13.5 30 H22.5" {stroke(c["line"], 2)}/>'
            f'<path d="M28.5 9.5 C30.2 11.5 30.2 15.5 28.5 17.5" {stroke(c["accent"], 1.7)}/>'
            f'<path d="M7.5 9.5 C5.8 11.5 5.8 15.5 7.5 17.5" {stroke(c["accent"], 1.7)}/>')


def glyph_dictionary(c):  # a dictionary: 词典 on the cover, thumb-index tabs
    return (f'<path d="M26 7.5 H29 V28.5 H26" {soft(c)} stroke="{c["line"]}" stroke-width="1.6" stroke-linejoin="round"/>'
            f'<rect x="26.5" y="10" width="3.5" height="3" rx="1" fill="{c["accent"]}"/>'
            f'<rect x="26.5" y="15.5" width="3.5" height="3" rx="1" fill="{c["accent"]}"/>'
            f'<rect x="26.5" y="21" width="3.5" height="3" rx="1" fill="{c["accent"]}"/>'
            f'<rect x="7" y="5.5" width="19.5" height="25" rx="2.5" fill="{c["solid"]}"/>'
            f'<path d="M10 8.5 V27.5" fill="none" stroke="{c["on_solid"]}" stroke-width="1" stroke-opacity="0.5"/>'
            + glyph("词", "sans-bold", 9.6, 17.8, 12.8, c["on_solid"])
            + glyph("典", "sans-bold", 9.6, 17.8, 23.2, c["on_solid"]))


def glyph_reading(c):  # a hanging scroll with a poem in columns and a seal
    columns = "M22.5 11.5 V24.5 M19 11.5 V20.5 M15.5 11.5 V24.5"
    return (f'<path d="M14 5.5 L18 2.5 L22 5.5" {stroke(c["line"], 1.3)}/>'
            f'<rect x="9.5" y="7.5" width="17" height="21" {soft(c)} stroke="{c["line"]}" stroke-width="1.4"/>'
            f'<rect x="6.5" y="5" width="23" height="3.6" rx="1.8" fill="{c["line"]}"/>'
            f'<rect x="6.5" y="27.5" width="23" height="3.6" rx="1.8" fill="{c["line"]}"/>'
            f'<path d="{columns}" {stroke(c["detail"], 1.6)}/>'
            f'<rect x="11.3" y="21.5" width="2.9" height="3.4" rx="0.5" fill="{c["accent"]}"/>')


def glyph_account(c):  # a person with a plus badge
    return (f'<circle cx="16.5" cy="13" r="5.5" {soft(c)} stroke="{c["line"]}" stroke-width="2"/>'
            f'<path d="M6.5 29.5 C6.5 23.5 10.8 20.5 16.5 20.5 C22.2 20.5 26.5 23.5 26.5 29.5 Z" '
            f'{soft(c)} stroke="{c["line"]}" stroke-width="2" stroke-linejoin="round"/>'
            f'<circle cx="27" cy="10" r="4.6" fill="{c["accent"]}"/>'
            f'<path d="M27 7.8 V12.2 M24.8 10 H29.2" {stroke(c["on_solid"] if c is HIGHLIGHT else WHITE, 1.5)}/>')


def glyph_site(c):  # a globe with a pointer
    return (f'<circle cx="17" cy="17" r="11" {soft(c)} stroke="{c["line"]}" stroke-width="2"/>'
            f'<ellipse cx="17" cy="17" rx="4.8" ry="11" fill="none" stroke="{c["detail"]}" stroke-width="1.4"/>'
            f'<path d="M6.5 17 H27.5 M8 11.5 H26 M8 22.5 H26" fill="none" stroke="{c["detail"]}" stroke-width="1.4"/>'
            f'<path d="M22.5 21.5 L31 24.8 L27.4 26.2 L25.9 30 Z" fill="{c["accent"]}" '
            f'stroke="{c["on_solid"] if c is HIGHLIGHT else WHITE}" stroke-width="1.2" stroke-linejoin="round"/>')


def nav_tile(highlight):
    if highlight:
        defs = vgrad("t", [(0, TEAL_400), (1, TEAL_600)])
        body = ('<rect x="1" y="1" width="34" height="34" rx="9" fill="url(#t)"/>'
                '<rect x="1.5" y="1.5" width="33" height="33" rx="8.5" fill="none" stroke="#ffffff" '
                'stroke-opacity="0.22"/>')
    else:
        defs = vgrad("t", [(0, WHITE), (1, SLATE_50)])
        body = (f'<rect x="1.5" y="1.5" width="33" height="33" rx="8.5" fill="url(#t)" '
                f'stroke="{SLATE_200}"/>')
    return defs, body


MODULES = [
    # (normal name, highlighted name, glyph)
    ("h8", "8", glyph_initials),
    ("h17", "17", glyph_finals),
    ("h16", "16", glyph_spelling),
    ("h4", "4", glyph_cards),
    ("h3", "3", glyph_characters),
    ("h1", "1", glyph_conversion),
    ("h6", "6", glyph_writing),
    ("h14", "14", glyph_hsk),
    ("dh2", "dh1", glyph_dialogue),
    ("h10", "10", glyph_lessons),
    ("h19", "19", glyph_practice),
    ("h9", "9", glyph_dictionary),
    ("h15", "15", glyph_reading),
    ("account2", "account", glyph_account),
    ("site2", "site", glyph_site),
]


def module_icons():
    for normal, high, draw in MODULES:
        for name, hl in ((normal, False), (high, True)):
            defs, tile = nav_tile(hl)
            svg(name, 36, 36, tile + draw(HIGHLIGHT if hl else NORMAL), defs)


# ---------------------------------------------------------------- toolbar icons (32 x 32)

TOOL_NORMAL = dict(line=ON_DARK, detail=ON_DARK, accent=AMBER_400)
TOOL_HIGHLIGHT = dict(line=WHITE, detail=WHITE, accent=AMBER_300)


def gear_path(cx, cy, r_out, r_in, teeth):
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step - math.pi / 2
        for da, r in ((-0.30, r_in), (-0.17, r_out), (0.17, r_out), (0.30, r_in)):
            pts.append((cx + r * math.cos(a + da * step * 1.6), cy + r * math.sin(a + da * step * 1.6)))
    return "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts) + " Z"


def tool_options(c):
    return (f'<path d="{gear_path(16, 16, 10.2, 7.6, 8)}" {stroke(c["line"], 1.8)}/>'
            f'<circle cx="16" cy="16" r="3.2" fill="none" stroke="{c["accent"]}" stroke-width="2"/>')


def tool_update(c):
    cloud = ("M10.5 21.5 C6.8 21.5 5.8 16.2 9.6 15.3 C9.8 10.8 15.8 9.1 18.3 12.8 "
             "C21.8 10.9 25.6 13.4 25 16.8 C28.3 17.4 27.8 21.5 24.5 21.5")
    return (f'<path d="{cloud}" {stroke(c["line"], 1.8)}/>'
            f'<path d="M16.5 15.5 V27" {stroke(c["accent"], 2.2)}/>'
            f'<path d="M12.8 23.4 L16.5 27.2 L20.2 23.4" {stroke(c["accent"], 2.2)}/>')


def tool_site(c):
    return (f'<path d="M5.5 15.5 L16 7 L26.5 15.5" {stroke(c["line"], 2)}/>'
            f'<path d="M8.5 13.5 V25.5 H23.5 V13.5" {stroke(c["line"], 2)}/>'
            f'<rect x="13.5" y="18" width="5" height="7.5" rx="1" fill="{c["accent"]}"/>')


def tool_email(c):
    return (f'<rect x="5" y="9" width="21" height="15" rx="2.5" {stroke(c["line"], 1.8)}/>'
            f'<path d="M6 10.5 L15.5 17.5 L25 10.5" {stroke(c["line"], 1.8)}/>'
            f'<circle cx="25.5" cy="9" r="3.6" fill="{c["accent"]}"/>')


def tool_about(c):
    return (f'<circle cx="16" cy="16" r="10.5" {stroke(c["line"], 1.8)}/>'
            f'<circle cx="16" cy="10.8" r="1.6" fill="{c["accent"]}"/>'
            f'<path d="M16 14.8 V22.5" {stroke(c["line"], 2.4)}/>')


def tool_help(c):
    q = "M12.4 12.8 C12.4 10.3 14.2 9 16.1 9 C18.2 9 19.9 10.4 19.9 12.4 C19.9 15.3 16.1 15.6 16.1 18.6"
    return (f'<circle cx="16" cy="16" r="10.5" {stroke(c["line"], 1.8)}/>'
            f'<path d="{q}" {stroke(c["line"], 2.2)}/>'
            f'<circle cx="16.1" cy="22.6" r="1.6" fill="{c["accent"]}"/>')


TOOLS = [("sz1", "sz2", tool_options), ("sj1", "sj2", tool_update), ("zy1", "zy2", tool_site),
         ("email1", "email2", tool_email), ("about1", "about2", tool_about), ("help1", "help2", tool_help)]


def toolbar_icons():
    for normal, high, draw in TOOLS:
        svg(normal, 32, 32, draw(TOOL_NORMAL))
        defs = vgrad("t", [(0, TEAL_400), (1, TEAL_600)])
        tile = ('<rect x="1" y="1" width="30" height="30" rx="8" fill="url(#t)"/>'
                '<rect x="1.5" y="1.5" width="29" height="29" rx="7.5" fill="none" stroke="#ffffff" '
                'stroke-opacity="0.25"/>')
        svg(high, 32, 32, tile + draw(TOOL_HIGHLIGHT), defs)


# ---------------------------------------------------------------- window buttons (26 x 26)


def window_buttons():
    minimise = '<path d="M8 13.5 H18" fill="none" stroke="{c}" stroke-width="1.4"/>'
    maximise = '<rect x="8.5" y="8.5" width="9" height="9" rx="1" fill="none" stroke="{c}" stroke-width="1.2"/>'
    restore = ('<rect x="8.5" y="10.5" width="7" height="7" rx="1" fill="none" stroke="{c}" stroke-width="1.2"/>'
               '<path d="M10.5 10.5 V9.5 A1 1 0 0 1 11.5 8.5 H16.5 A1 1 0 0 1 17.5 9.5 V14.5 '
               'A1 1 0 0 1 16.5 15.5 H15.5" fill="none" stroke="{c}" stroke-width="1.2"/>')
    close = '<path d="M8.7 8.7 L17.3 17.3 M17.3 8.7 L8.7 17.3" fill="none" stroke="{c}" stroke-width="1.4" stroke-linecap="round"/>'
    over = '<rect x="0" y="0" width="26" height="26" rx="5" fill="#ffffff" fill-opacity="0.16"/>'
    down = '<rect x="0" y="0" width="26" height="26" rx="5" fill="#000000" fill-opacity="0.28"/>'
    looks = {
        "normal": ("", ON_DARK),
        "over": (over, WHITE),
        "down": (down, WHITE),
    }
    # name: (glyph, look)
    table = {
        "zhx1": (minimise, "normal"), "zxh3": (minimise, "over"), "zhx2": (minimise, "down"),
        "zdh2": (restore, "normal"), "zdh5": (restore, "over"), "zdh1": (restore, "down"),
        "zdh3": (maximise, "normal"), "zdh6": (maximise, "over"), "zdh4": (maximise, "down"),
        "gb1": (close, "normal"),
    }
    for name, (g, look) in table.items():
        back, colour = looks[look]
        svg(name, 26, 26, back + g.format(c=colour))
    svg("gb3", 26, 26, f'<rect x="0" y="0" width="26" height="26" rx="5" fill="{CORAL_500}"/>' + close.format(c=WHITE))
    svg("gb2", 26, 26, f'<rect x="0" y="0" width="26" height="26" rx="5" fill="{CORAL_600}"/>' + close.format(c=WHITE))


def translator_switch():
    pointer = 'M15.5 13 L23.5 16.2 L20.1 17.5 L18.7 21 Z'
    on = (f'<circle cx="13" cy="13" r="12" fill="{AMBER_400}"/>'
          + glyph("字", "sans-bold", 10.5, 10.5, 11, INK_900)
          + f'<path d="{pointer}" fill="{WHITE}" stroke="{INK_900}" stroke-width="1.2" stroke-linejoin="round"/>')
    off = (f'<circle cx="13" cy="13" r="11.5" fill="none" stroke="{ON_DARK}" stroke-opacity="0.6"/>'
           + glyph("字", "sans-bold", 10.5, 10.5, 11, ON_DARK)
           + f'<path d="{pointer}" fill="{INK_800}" stroke="{ON_DARK}" stroke-width="1.2" stroke-linejoin="round"/>')
    svg("QUCI1", 26, 26, on)
    svg("QUCI2", 26, 26, off)

    # The translator window's drag strip (253 x 24) with grip dots at the left, and its
    # voice toggle: a speaker with sound waves, or struck through when the voice is off.
    defs = vgrad("bar", [(0, INK_700), (1, INK_900)])
    dots = "".join(f'<circle cx="{9 + 5 * i}" cy="{8 + 5 * j}" r="1" fill="#ffffff" fill-opacity="0.35"/>'
                   for i in range(3) for j in range(2))
    svg("getword_bar", 253, 24, '<rect x="0" y="0" width="253" height="24" fill="url(#bar)"/>'
        + f'<rect x="0" y="23" width="253" height="1" fill="{TEAL_500}"/>' + dots, defs)
    svg("voice_on", 22, 20, speaker_glyph(WHITE, AMBER_400, -0.5, -2))
    body = ('<path d="M4.5 7.5 H8 L12.5 3.5 V16.5 L8 12.5 H4.5 Z" fill="{c}" stroke="{c}" '
            'stroke-width="1.2" stroke-linejoin="round"/>')
    svg("voice_off", 22, 20, body.format(c=ON_DARK)
        + f'<path d="M15 7 L20 12 M20 7 L15 12" {stroke(AMBER_400, 1.8)}/>')
    svg("combo_arrow", 10, 6, f'<path d="M1 1 L5 5 L9 1" {stroke(ON_DARK, 1.5)}/>')


# ---------------------------------------------------------------- brand


def logo_mark(x, y, s, gid="logo"):
    """The Velmora mark: a V under a first-tone bar on an amber tile, s pixels square."""
    k = s / 32.0
    defs = vgrad(gid, [(0, AMBER_300), (1, AMBER_500)])
    body = (f'<g transform="translate({num(x)} {num(y)}) scale({num(k)})">'
            f'<rect x="0" y="0" width="32" height="32" rx="8" fill="url(#{gid})"/>'
            f'<path d="M9.5 8.5 H22.5" {stroke(WHITE, 2.6)}/>'
            f'<path d="M8.5 13 L16 25 L23.5 13" {stroke(INK_900, 3.4)}/>'
            f'</g>')
    return defs, body


def brand():
    defs, body = logo_mark(0, 0, 32)
    svg("logo", 32, 32, body, defs)


# ---------------------------------------------------------------- frame strips


def title_background(w, h=55):
    defs = vgrad("bg", [(0, INK_700), (1, INK_900)])
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#bg)"/>'
            f'<rect x="0" y="0" width="{w}" height="1" fill="#ffffff" fill-opacity="0.08"/>'
            f'<rect x="0" y="{h - 1}" width="{w}" height="1" fill="#06202b"/>')
    return defs, body


def frame_strips():
    defs, body = title_background(769)
    mdefs, mark = logo_mark(14, 11.5, 32)
    words = (text("Velmora", "sans-bold", 21, 56, 30, WHITE, spacing=0.3)
             + text("Mandarin Chinese course  ·  汉语课程", "sans", 10.5, 57, 45.5, ON_DARK, opacity=0.85))
    svg("title_left", 769, 55, body + mark + words, defs + mdefs)
    defs, body = title_background(100)
    svg("title_middle", 100, 55, body, defs)
    defs, body = title_background(10)
    svg("title_right", 10, 55, body, defs)

    # Toolbar strip: the same ink, with a crisp top edge.
    tdefs = vgrad("bg", [(0, INK_800), (1, INK_900)])

    def toolbar(w):
        return (f'<rect x="0" y="0" width="{w}" height="40" fill="url(#bg)"/>'
                f'<rect x="0" y="0" width="{w}" height="1" fill="#06202b"/>'
                f'<rect x="0" y="1" width="{w}" height="1" fill="#ffffff" fill-opacity="0.07"/>')

    svg("toolbar_left", 769, 40, toolbar(769), tdefs)
    svg("toolbar_middle", 100, 40, toolbar(100), tdefs)
    svg("toolbar_right", 10, 40, toolbar(10), tdefs)

    # The column: flat light grey-blue, a soft shadow under the title, a divider on its
    # right (the page covers the column's last five pixels).
    shadow = vgrad("sh", [(0, "#0f3140", 0.10), (1, "#0f3140", 0)])
    col = (f'<rect x="0" y="0" width="220" height="560" fill="{SLATE_50}"/>'
           f'<rect x="0" y="0" width="220" height="6" fill="url(#sh)"/>'
           f'<rect x="214" y="0" width="1" height="560" fill="{SLATE_200}"/>')
    svg("column_top", 220, 560, col, shadow)
    svg("column_fill", 220, 100,
        f'<rect x="0" y="0" width="220" height="100" fill="{SLATE_50}"/>'
        f'<rect x="214" y="0" width="1" height="100" fill="{SLATE_200}"/>')
    svg("edge_right", 10, 100,
        f'<rect x="0" y="0" width="10" height="100" fill="{WHITE}"/>'
        f'<rect x="9" y="0" width="1" height="100" fill="{SLATE_300}"/>')

    # The bar under the level tabs, with the mark before the version.
    bdefs, mark = logo_mark(10, 7, 16, gid="m")
    bar = (f'<rect x="0.5" y="0.5" width="207" height="29" rx="6" fill="{SLATE_100}" stroke="{SLATE_200}"/>'
           + mark)
    svg("column_bar", 208, 30, bar, bdefs)

    # The selected item's marker: a soft pill with an arrow towards the page.
    pill = (f'<rect x="0.5" y="0.5" width="203" height="43" rx="10" fill="{TEAL_50}" stroke="{TEAL_100}"/>'
            f'<rect x="0" y="10" width="3" height="24" rx="1.5" fill="{AMBER_500}"/>'
            f'<path d="M191 17 L196 22 L191 27" {stroke(TEAL_600, 2)}/>')
    svg("jiantou", 204, 44, pill)

    # Page background: white with a faint cool wash at the top.
    pdefs = vgrad("pg", [(0, "#f4f8fa"), (0.18, WHITE), (1, WHITE)])
    svg("page", 800, 600, '<rect x="0" y="0" width="800" height="600" fill="url(#pg)"/>', pdefs)


# ---------------------------------------------------------------- level tabs (208 x 28)


def level_badge(level, colour, dim, dim_opacity=1):
    if level == 4:
        return (f'<circle cx="19" cy="14" r="6.5" fill="none" stroke="{colour}" stroke-width="1.5"/>'
                f'<ellipse cx="19" cy="14" rx="2.8" ry="6.5" fill="none" stroke="{colour}" stroke-width="1.2"/>'
                f'<path d="M12.5 14 H25.5" stroke="{colour}" stroke-width="1.2"/>')
    bars = ""
    for i in range(3):
        h = 5 + 3 * i
        x = 13 + 4.5 * i
        c, op = (colour, 1) if i < level else (dim, dim_opacity)
        bars += f'<rect x="{num(x)}" y="{20 - h}" width="3" height="{h}" rx="1" fill="{c}" fill-opacity="{op}"/>'
    return bars


def level_tabs():
    # Stacked tabs follow each other every 28 pixels; each leaves its last two rows empty
    # so that a closed stack reads as separate tabs.
    for level in (1, 2, 3, 4):
        closed = (f'<rect x="0.5" y="0.5" width="207" height="25" rx="6" fill="{WHITE}" stroke="{SLATE_200}"/>'
                  + f'<g transform="translate(0 -1)">{level_badge(level, TEAL_600, SLATE_200)}</g>'
                  + f'<path d="M192 9 L196 13 L192 17" {stroke(SLATE_400, 1.6)}/>')
        svg(f"tab{level}", 208, 28, closed)
        defs = vgrad("t", [(0, TEAL_500), (1, TEAL_700)])
        opened = ('<rect x="0" y="0" width="208" height="26" rx="6" fill="url(#t)"/>'
                  + f'<g transform="translate(0 -1)">{level_badge(level, WHITE, WHITE, 0.35)}</g>'
                  + f'<path d="M190 11 L194 15 L198 11" {stroke(AMBER_300, 1.8)}/>')
        svg(f"tab{level}_open", 208, 28, opened, defs)


# ---------------------------------------------------------------- view strips of lessons and dialogues


def view_strip(name, tabs, active):
    """The tabs' shapes only: their captions are labels of the page, in the interface's
    language, drawn over the strip."""
    w = 100 * tabs
    body = f'<rect x="0" y="29" width="{w}" height="1" fill="{SLATE_200}"/>'
    for i in range(tabs):
        x = 100 * i
        if i == active:
            body += (f'<path d="M{x + 1} 30 V5 A4 4 0 0 1 {x + 5} 1 H{x + 95} A4 4 0 0 1 {x + 99} 5 V30 Z" '
                     f'fill="{WHITE}" stroke="{SLATE_200}"/>'
                     f'<rect x="{x + 1}" y="1" width="98" height="3" rx="1.5" fill="{TEAL_600}"/>'
                     f'<rect x="{x + 1.5}" y="29" width="97" height="1.5" fill="{WHITE}"/>')
        else:
            body += (f'<path d="M{x + 2} 29 V7 A4 4 0 0 1 {x + 6} 3 H{x + 94} A4 4 0 0 1 {x + 98} 7 V29 Z" '
                     f'fill="{SLATE_100}"/>')
    svg(name, w, 31, body)


def view_strips():
    for i in range(4):
        view_strip(f"class{i + 1}", 4, i)
    for i in range(2):
        view_strip(f"dialog{i + 1}", 2, i)


# ---------------------------------------------------------------- page and recorder icons


def speaker_glyph(colour, accent, x=0, y=0, k=1.0):
    body = (f'<path d="M5 9.5 H8.5 L13 5.5 V18.5 L8.5 14.5 H5 Z" fill="{colour}" stroke="{colour}" '
            f'stroke-width="1.2" stroke-linejoin="round"/>'
            f'<path d="M16 9 C17.3 10.5 17.3 13.5 16 15" {stroke(accent, 1.6)}/>'
            f'<path d="M18.5 6.8 C21.2 9.5 21.2 14.5 18.5 17.2" {stroke(accent, 1.6)}/>')
    return f'<g transform="translate({num(x)} {num(y)}) scale({num(k)})">{body}</g>'


def page_icons():
    svg("speaker", 24, 24,
        f'<circle cx="12" cy="12" r="11.5" fill="{TEAL_50}" stroke="{TEAL_100}"/>'
        + speaker_glyph(TEAL_600, AMBER_500, 0.5, 0))
    defs = vgrad("t", [(0, TEAL_400), (1, TEAL_600)])
    svg("read_aloud", 32, 32,
        '<rect x="1" y="1" width="30" height="30" rx="8" fill="url(#t)"/>'
        f'<path d="M7.5 10 H17 M7.5 15 H15 M7.5 20 H13" {stroke(WHITE, 2)}/>'
        f'<path d="M18 13.5 L26 18.5 L18 23.5 Z" fill="{AMBER_300}" stroke="{AMBER_300}" stroke-width="1.5" '
        f'stroke-linejoin="round"/>', defs)

    # Recorder buttons: round, 32 x 32.
    def disc(fill, stroke_colour=None):
        s = f' stroke="{stroke_colour}"' if stroke_colour else ""
        return f'<circle cx="16" cy="16" r="15" fill="{fill}"{s}/>'

    svg("record", 32, 32, disc(WHITE, SLATE_300) + f'<circle cx="16" cy="16" r="7" fill="{CORAL_500}"/>')
    svg("record_stop", 32, 32, disc(CORAL_500) + f'<rect x="11" y="11" width="10" height="10" rx="2" fill="{WHITE}"/>')
    play = 'M13 9.5 L23 16 L13 22.5 Z'
    svg("play", 32, 32, disc(TEAL_600) + f'<path d="{play}" fill="{WHITE}" stroke="{WHITE}" stroke-width="1.5" stroke-linejoin="round"/>')
    svg("play_disabled", 32, 32, disc(SLATE_100, SLATE_200)
        + f'<path d="{play}" fill="{SLATE_300}" stroke="{SLATE_300}" stroke-width="1.5" stroke-linejoin="round"/>')
    svg("model", 32, 32, disc(AMBER_500) + speaker_glyph(WHITE, WHITE, 4, 4))
    svg("close_small", 16, 16,
        f'<circle cx="8" cy="8" r="7.5" fill="{SLATE_100}"/>'
        f'<path d="M5.5 5.5 L10.5 10.5 M10.5 5.5 L5.5 10.5" {stroke(SLATE_600, 1.4)}/>')
    mic = (f'<rect x="12.5" y="6" width="7" height="12" rx="3.5" fill="{CORAL_500}"/>'
           f'<path d="M9.5 15 C9.5 19 12.3 21.5 16 21.5 C19.7 21.5 22.5 19 22.5 15" {stroke(CORAL_500, 1.8)}/>'
           f'<path d="M16 21.5 V25.5 M12.5 26 H19.5" {stroke(CORAL_500, 1.8)}/>')
    svg("wave_record", 32, 32, f'<rect x="0.5" y="0.5" width="31" height="31" rx="7" fill="#fbe9e8" stroke="#f1c5c2"/>' + mic)
    svg("wave_model", 32, 32, f'<rect x="0.5" y="0.5" width="31" height="31" rx="7" fill="{TEAL_50}" stroke="{TEAL_100}"/>'
        + speaker_glyph(TEAL_600, AMBER_500, 4, 4))

    # The recorder's view toggle, mirroring close_small: tone curves (shows the pitch view),
    # a waveform (shows the waveform strips again).
    svg("pitch_view", 16, 16,
        f'<circle cx="8" cy="8" r="7.5" fill="{TEAL_50}" stroke="{TEAL_100}"/>'
        f'<path d="M3.5 5.5 C6 10.5 8.5 11.5 12.5 4.5" {stroke(TEAL_600, 1.4)}/>'
        f'<path d="M3.5 10 H6.5" {stroke(CORAL_500, 1.2)}/>')
    svg("wave_view", 16, 16,
        f'<circle cx="8" cy="8" r="7.5" fill="{SLATE_100}"/>'
        f'<path d="M3.5 8 H5 M6.5 5 V11 M8.5 3.5 V12.5 M10.5 6 V10 M12 8 H12.5" {stroke(SLATE_600, 1.2)}/>')

    # The recorder panel's background: a card with a dark grip band to drag it by.
    defs = (vgrad("body", [(0, WHITE), (1, SLATE_50)]) + vgrad("band", [(0, INK_700), (1, INK_900)]))
    dots = "".join(f'<circle cx="{206 + 6 * i}" cy="{9 + 5 * j}" r="1" fill="#ffffff" fill-opacity="0.35"/>'
                   for i in range(6) for j in range(2))
    svg("recorder_panel", 448, 186,
        f'<rect x="0.5" y="0.5" width="447" height="185" rx="10" fill="url(#body)" stroke="{SLATE_300}"/>'
        f'<path d="M0.5 22 V10.5 A10 10 0 0 1 10.5 0.5 H437.5 A10 10 0 0 1 447.5 10.5 V22 Z" fill="url(#band)"/>'
        + dots, defs)


# ---------------------------------------------------------------- splash (640 x 478)


def tone_curve(level):
    """The four tone contours as little curves, in a 40 x 30 box."""
    return {
        1: "M4 7 H36",
        2: "M4 24 C16 22 28 14 36 5",
        3: "M4 12 C10 26 22 30 36 8",
        4: "M4 4 C16 8 28 18 36 27",
    }[level]


def splash():
    defs = (vgrad("bg", [(0, "#174e61"), (1, INK_900)], 0, 0, 1, 1)
            + vgrad("rule", [(0, AMBER_400), (1, AMBER_400, 0)], 0, 0, 1, 0))
    body = '<rect x="0" y="0" width="640" height="478" fill="url(#bg)"/>'
    # Large faint characters on the right.
    body += glyph("汉", "serif-bold", 230, 500, 170, WHITE, opacity=0.05)
    body += glyph("语", "serif-bold", 230, 520, 390, WHITE, opacity=0.04)
    # The mark, the name and what it is.
    mdefs, mark = logo_mark(56, 92, 72, gid="mk")
    defs += mdefs
    body += mark
    body += text("Velmora", "sans-bold", 62, 148, 150, WHITE, spacing=0.8)
    body += '<rect x="150" y="170" width="220" height="2" fill="url(#rule)"/>'
    body += text("A course in Mandarin Chinese", "sans", 20, 150, 202, ON_DARK)
    body += text("汉语学习  ·  拼音  ·  汉字  ·  会话", "sans", 15, 150, 232, ON_DARK, opacity=0.75)
    # The four tones as a quiet motif.
    marks = ["ā", "á", "ǎ", "à"]
    for i in range(4):
        x = 150 + i * 92
        body += (f'<g transform="translate({x} 290)"><path d="{tone_curve(i + 1)}" '
                 f'{stroke(TEAL_400 if i % 2 == 0 else AMBER_400, 3)}/></g>')
        body += text(marks[i], "sans", 18, x + 20, 350, WHITE, anchor="middle", opacity=0.8)
        body += text(f"tone {i + 1}", "sans", 11, x + 20, 368, ON_DARK, anchor="middle", opacity=0.6)
    # Version and maker.
    body += f'<rect x="0" y="418" width="640" height="60" fill="#000000" fill-opacity="0.18"/>'
    body += text("Version 4.51", "sans-bold", 14, 56, 453, WHITE)
    body += text("© Velmora", "sans", 13, 584, 453, ON_DARK, anchor="end", opacity=0.8)
    svg("splash", 640, 478, body, defs)


def main():
    module_icons()
    toolbar_icons()
    window_buttons()
    translator_switch()
    brand()
    frame_strips()
    level_tabs()
    view_strips()
    page_icons()
    splash()
    print(f"{len(WRITTEN)} pictures written to {HERE}")


if __name__ == "__main__":
    main()
