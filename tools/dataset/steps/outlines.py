"""Glyph outlines of installed open fonts for the data-set builder.

Reads a JSON list of requests from standard input, each {"text", "font", "face", "size"}:
font is a font file, face the family to take from a collection (or null), size the em size
in pixels. Writes a JSON list of results: {"advance", "contours"}, where every contour is a
list of points in pixels, y pointing down from the baseline, each {"x", "y"} (a line to it)
or {"cx", "cy", "x", "y"} (a quadratic curve to it); the first point is where it starts.
Cubic outlines (CFF) are turned into quadratic ones within 1/100 pixel.
"""
import json
import sys
import unicodedata

from fontTools.cu2qu import curve_to_quadratic
from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTCollection, TTFont


class ContourPen(BasePen):
    def __init__(self, glyphset, scale, dx):
        super().__init__(glyphset)
        self.scale, self.dx = scale, dx
        self.contours, self.current, self.at = [], None, None

    def p(self, pt):
        return self.dx + pt[0] * self.scale, -pt[1] * self.scale

    def _moveTo(self, pt):
        x, y = self.p(pt)
        self.current = [{"x": x, "y": y}]
        self.contours.append(self.current)
        self.at = pt

    def _lineTo(self, pt):
        x, y = self.p(pt)
        self.current.append({"x": x, "y": y})
        self.at = pt

    def _qCurveToOne(self, pt1, pt2):
        cx, cy = self.p(pt1)
        x, y = self.p(pt2)
        self.current.append({"cx": cx, "cy": cy, "x": x, "y": y})
        self.at = pt2

    def _curveToOne(self, pt1, pt2, pt3):
        tolerance = 0.01 / self.scale
        spline = curve_to_quadratic([self.at, pt1, pt2, pt3], tolerance)
        # An implied on-curve point halfway between consecutive off-curve points.
        offs = spline[1:-1]
        for i, off in enumerate(offs):
            end = spline[-1] if i == len(offs) - 1 else (
                (off[0] + offs[i + 1][0]) / 2, (off[1] + offs[i + 1][1]) / 2)
            self._qCurveToOne(off, end)

    def _closePath(self):
        self.current = None


_fonts = {}


def load(path, face):
    key = (path, face)
    if key not in _fonts:
        if face is None:
            _fonts[key] = TTFont(path)
        else:
            for font in TTCollection(path).fonts:
                if font["name"].getDebugName(1) == face:
                    _fonts[key] = font
                    break
            else:
                raise SystemExit(f"{path} holds no face {face}")
    return _fonts[key]


def outline(request):
    font = load(request["font"], request.get("face"))
    cmap = font.getBestCmap()
    glyphset = font.getGlyphSet()
    scale = request["size"] / font["head"].unitsPerEm
    advance, contours = 0.0, []
    for ch in unicodedata.normalize("NFC", request["text"]):
        name = cmap.get(ord(ch))
        if name is None:
            raise SystemExit(f"{request['font']} has no glyph for {ch!r}")
        pen = ContourPen(glyphset, scale, advance)
        glyphset[name].draw(pen)
        contours.extend(c for c in pen.contours if len(c) > 1)
        advance += glyphset[name].width * scale
    return {"advance": advance, "contours": contours}


if __name__ == "__main__":
    json.dump([outline(r) for r in json.load(sys.stdin)], sys.stdout)
