"""Small SVG drawing helpers in the game's style: flat shapes, 4 px ink outlines, one shadow tone."""

INK = "#2E2A3B"
PAPER = "#FFF8EC"
CORAL, CORAL_D = "#FF8A5B", "#E0643A"
TEAL, TEAL_D = "#4FB3BF", "#2E8C99"
SUN, SUN_D = "#FFD166", "#E8B43E"
SKY, SKY_D = "#BDE4F4", "#7CC3E8"
GRASS, GRASS_D = "#9BD48A", "#5FA85A"
BLUSH, BLUSH_D = "#F7A8B8", "#E07F96"
LAV, LAV_D = "#B8A1E3", "#9F8AC7"
NIGHT, NIGHT_L = "#3B3F6B", "#52578C"
BRICK, BRICK_D = "#C96B4F", "#AC5F50"
WHITE, GREY = "#FFFFFF", "#D8D0CE"


BLEED = 240  # drawn above and below the layout, for tall screens (docs/art.md)


class Svg:
    def __init__(self, w=720, h=1280, bleed=BLEED):
        self.w, self.h, self.bleed = w, h, bleed
        self.parts = []

    def add(self, s):
        self.parts.append(s)

    def rect(self, x, y, w, h, fill, rx=0, stroke=INK, sw=4):
        st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
        self.add(f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" fill="{fill}"{st}/>')

    def circle(self, cx, cy, r, fill, stroke=INK, sw=4):
        st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
        self.add(f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}"{st}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=4):
        st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
        self.add(f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}"{st}/>')

    def path(self, d, fill="none", stroke=INK, sw=4, cap="round"):
        st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="{cap}"' if stroke else ""
        self.add(f'<path d="{d}" fill="{fill}"{st}/>')

    def poly(self, pts, fill, stroke=INK, sw=4):
        d = "M" + " L".join(f"{x:g} {y:g}" for x, y in pts) + " Z"
        self.path(d, fill, stroke, sw)

    def line(self, x1, y1, x2, y2, stroke=INK, sw=4):
        self.path(f"M{x1:g} {y1:g} L{x2:g} {y2:g}", "none", stroke, sw)

    def shaded(self, x, y, w, h, fill, shade, rx=0):
        """A block with its right third in the shadow tone."""
        self.rect(x, y, w, h, fill, rx)
        self.rect(x + w * 2 / 3, y + 2, w / 3 - 2, h - 4, shade, 0, None)
        self.rect(x, y, w, h, "none", rx)

    def windows(self, x, y, cols, rows, ww, wh, gx, gy, fill=SKY_D, shade="#6FA5CB"):
        for r in range(rows):
            for c in range(cols):
                wx, wy = x + c * (ww + gx), y + r * (wh + gy)
                self.rect(wx, wy, ww, wh, fill, 2, INK, 3)
                self.rect(wx + ww / 2, wy + 1.5, ww / 2 - 1.5, wh - 3, shade, 0, None)

    def tree(self, cx, cy, r=16):
        self.rect(cx - 3, cy + r * 0.6, 6, r * 0.8, BRICK_D, 1, INK, 3)
        self.circle(cx, cy, r, GRASS_D, INK, 3)
        self.circle(cx - r * 0.2, cy - r * 0.2, r * 0.65, GRASS, None)

    def bush(self, cx, cy, r=12):
        self.circle(cx, cy, r, GRASS_D, INK, 3)
        self.circle(cx - r * 0.25, cy - r * 0.25, r * 0.6, GRASS, None)

    def text(self):
        body = "\n".join(self.parts)
        b = self.bleed
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h + 2 * b}" '
                f'viewBox="0 {-b} {self.w} {self.h + 2 * b}">\n{body}\n</svg>\n')
