#!/usr/bin/env python3
"""Draws the endings collection's pictures: one 240x240 card picture per kind of ending
(data/art/endings/*.svg), the "?" of an ending not reached yet, and the screen's background
(data/art/bg/collection.svg). Usage: make.py [DATA_DIR] (default: data/ beside tools/)."""
import math
import os
import random
import sys

INK = "#2E2A3B"
PAPER = "#FFF8EC"
CORAL, CORAL_DARK = "#FF8A5B", "#E0643A"
TEAL, TEAL_DARK = "#4FB3BF", "#2E8C99"
SUN = "#FFD166"
SKY, SKY_DEEP = "#BDE4F4", "#7CC3E8"
GRASS, GRASS_DARK = "#9BD48A", "#5FA85A"
BLUSH = "#F7A8B8"
LAVENDER = "#B8A1E3"
NIGHT = "#3B3F6B"
WHITE = "#FFFFFF"

LINE = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def card(tint, body):
    """A card picture: the tint, the drawing, the ink frame (as the head pictures have)."""
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">\n'
        f'<rect x="2" y="2" width="236" height="236" rx="32" ry="32" fill="{tint}"/>\n'
        f"{body}\n"
        f'<rect x="2" y="2" width="236" height="236" rx="32" ry="32" fill="none" stroke="{INK}" stroke-width="4"/>\n'
        "</svg>\n"
    )


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def star(cx, cy, r, fill, width=4):
    return (f'<polygon points="{star_points(cx, cy, r, r * 0.46)}" fill="{fill}" stroke="{INK}" '
            f'stroke-width="{width}" stroke-linejoin="round"/>')


def heart_path(cx, cy, s):
    """A heart of width about 2s, its point at cy + s."""
    return (f"M{cx} {cy + s} C{cx - 0.4 * s} {cy + 0.6 * s} {cx - 1.2 * s} {cy + 0.1 * s} {cx - 1.2 * s} {cy - 0.45 * s} "
            f"C{cx - 1.2 * s} {cy - 1.25 * s} {cx - 0.3 * s} {cy - 1.35 * s} {cx} {cy - 0.7 * s} "
            f"C{cx + 0.3 * s} {cy - 1.35 * s} {cx + 1.2 * s} {cy - 1.25 * s} {cx + 1.2 * s} {cy - 0.45 * s} "
            f"C{cx + 1.2 * s} {cy + 0.1 * s} {cx + 0.4 * s} {cy + 0.6 * s} {cx} {cy + s} Z")


def sparkle(cx, cy, r, fill=WHITE):
    return (f'<path d="M{cx} {cy - r} Q{cx + r * 0.18} {cy - r * 0.18} {cx + r} {cy} Q{cx + r * 0.18} {cy + r * 0.18} '
            f'{cx} {cy + r} Q{cx - r * 0.18} {cy + r * 0.18} {cx - r} {cy} Q{cx - r * 0.18} {cy - r * 0.18} {cx} {cy - r} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')


# --- the card pictures ---

def lulu():
    """An armchair with a cushion and a "zzz": four years that went by."""
    return card(SKY, f"""
<rect x="40" y="178" width="160" height="14" rx="7" fill="#A9D6EA"/>
<rect x="58" y="78" width="124" height="84" rx="26" fill="{LAVENDER}" {LINE}/>
<rect x="36" y="112" width="44" height="68" rx="18" fill="{LAVENDER}" {LINE}/>
<rect x="160" y="112" width="44" height="68" rx="18" fill="{LAVENDER}" {LINE}/>
<rect x="74" y="134" width="92" height="40" rx="12" fill="#D4C7EE" {LINE}/>
<path d="M56 180 L52 196 M184 180 L188 196" {LINE} fill="none"/>
<rect x="98" y="96" width="44" height="30" rx="10" fill="{SUN}" {LINE}/>
<path d="M150 40 L170 40 L150 60 L170 60" fill="none" {LINE}/>
<path d="M178 22 L190 22 L178 34 L190 34" fill="none" stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>""")


def xuezhe():
    """An open book with a pencil."""
    return card("#E3F3E6", f"""
<path d="M120 76 C96 62 64 60 38 68 L38 172 C64 164 96 166 120 180 Z" fill="{WHITE}" {LINE}/>
<path d="M120 76 C144 62 176 60 202 68 L202 172 C176 164 144 166 120 180 Z" fill="{WHITE}" {LINE}/>
<path d="M120 76 L120 180" {LINE}/>
<path d="M56 92 C74 88 90 90 104 96 M56 112 C74 108 90 110 104 116 M56 132 C74 128 90 130 104 136" fill="none" stroke="#A9D6EA" stroke-width="5" stroke-linecap="round"/>
<path d="M136 96 C150 90 166 88 184 92 M136 116 C150 110 166 108 184 112" fill="none" stroke="#A9D6EA" stroke-width="5" stroke-linecap="round"/>
<g transform="translate(150 150) rotate(-35)">
<rect x="-8" y="-46" width="16" height="70" fill="{SUN}" {LINE}/>
<path d="M-8 24 L0 44 L8 24 Z" fill="#FFE0C7" {LINE}/>
<rect x="-8" y="-58" width="16" height="14" rx="3" fill="{BLUSH}" {LINE}/>
</g>""")


def keyan():
    """A flask bubbling."""
    return card("#DDF0F7", f"""
<path d="M100 46 L140 46 M106 46 L106 104 L62 180 Q56 194 72 196 L168 196 Q184 194 178 180 L134 104 L134 46" fill="{WHITE}" {LINE}/>
<path d="M84 142 L156 142 L176 182 Q178 190 168 190 L72 190 Q62 190 64 182 Z" fill="{TEAL}"/>
<path d="M106 46 L106 104 L62 180 Q56 194 72 196 L168 196 Q184 194 178 180 L134 104 L134 46" fill="none" {LINE}/>
<path d="M96 46 L144 46" {LINE}/>
<circle cx="104" cy="168" r="8" fill="{WHITE}" stroke="{INK}" stroke-width="3"/>
<circle cx="136" cy="176" r="6" fill="{WHITE}" stroke="{INK}" stroke-width="3"/>
<circle cx="124" cy="156" r="5" fill="{WHITE}" stroke="{INK}" stroke-width="3"/>
<circle cx="150" cy="34" r="9" fill="#E3F3E6" stroke="{INK}" stroke-width="3"/>
<circle cx="170" cy="18" r="6" fill="#E3F3E6" stroke="{INK}" stroke-width="3"/>""")


def yuanshi():
    """A medal on a ribbon."""
    return card("#FFF1C9", f"""
<path d="M82 30 L108 112 L132 112 L106 30 Z" fill="{CORAL}" {LINE}/>
<path d="M158 30 L132 112 L108 112 L134 30 Z" fill="{TEAL}" {LINE}/>
<circle cx="120" cy="150" r="56" fill="{SUN}" {LINE}/>
<circle cx="120" cy="150" r="40" fill="#FFE29A" stroke="#E0A93E" stroke-width="4"/>
{star(120, 150, 26, WHITE, 3)}""")


def aidou():
    """A star on a stage light's beam."""
    return card("#FBE3EA", f"""
<path d="M70 210 L104 60 L136 60 L170 210 Z" fill="#FFF4C4" opacity="0.9"/>
{star(120, 104, 58, SUN)}
<circle cx="102" cy="102" r="6" fill="{INK}"/><circle cx="138" cy="102" r="6" fill="{INK}"/>
<path d="M108 120 Q120 132 132 120" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>
<ellipse cx="92" cy="118" rx="7" ry="4" fill="{BLUSH}"/><ellipse cx="148" cy="118" rx="7" ry="4" fill="{BLUSH}"/>
{sparkle(52, 60, 14)}{sparkle(188, 170, 12)}
<rect x="60" y="188" width="120" height="20" rx="10" fill="{BLUSH}" {LINE}/>""")


def guomin():
    """Three stars, the largest crowned by a laurel."""
    return card("#FBE3EA", f"""
<path d="M60 150 Q40 110 62 70 M180 150 Q200 110 178 70" fill="none" stroke="{GRASS_DARK}" stroke-width="6" stroke-linecap="round"/>
<ellipse cx="52" cy="120" rx="12" ry="7" transform="rotate(-60 52 120)" fill="{GRASS}" stroke="{INK}" stroke-width="3"/>
<ellipse cx="56" cy="90" rx="12" ry="7" transform="rotate(-40 56 90)" fill="{GRASS}" stroke="{INK}" stroke-width="3"/>
<ellipse cx="188" cy="120" rx="12" ry="7" transform="rotate(60 188 120)" fill="{GRASS}" stroke="{INK}" stroke-width="3"/>
<ellipse cx="184" cy="90" rx="12" ry="7" transform="rotate(40 184 90)" fill="{GRASS}" stroke="{INK}" stroke-width="3"/>
{star(120, 108, 50, SUN)}
{star(74, 182, 24, CORAL)}{star(166, 182, 24, CORAL)}
{sparkle(120, 40, 12)}""")


def yinyue():
    """A guitar with a note."""
    return card("#E3F3E6", f"""
<g transform="translate(120 128) rotate(35)">
<rect x="-9" y="-108" width="18" height="80" fill="#B07A4E" {LINE}/>
<rect x="-15" y="-124" width="30" height="24" rx="6" fill="{NIGHT}" {LINE}/>
<path d="M0 -36 C-30 -40 -44 -20 -36 0 C-48 14 -46 48 -20 58 C-6 64 6 64 20 58 C46 48 48 14 36 0 C44 -20 30 -40 0 -36 Z" fill="{CORAL}" {LINE}/>
<circle cx="0" cy="10" r="11" fill="{INK}"/>
<rect x="-16" y="34" width="32" height="8" rx="3" fill="{INK}"/>
<path d="M-3 -100 L-3 38 M3 -100 L3 38" stroke="{PAPER}" stroke-width="1.5"/>
</g>
<path d="M56 44 L56 90 M56 44 L80 38 L80 80" fill="none" {LINE}/>
<ellipse cx="48" cy="92" rx="10" ry="8" fill="{INK}"/><ellipse cx="72" cy="82" rx="10" ry="8" fill="{INK}"/>""")


def geshou():
    """A microphone and notes."""
    return card("#E9DDF8", f"""
<path d="M120 150 L120 200 M92 204 L148 204" fill="none" {LINE}/>
<path d="M84 118 Q84 160 120 160 Q156 160 156 118" fill="none" {LINE}/>
<rect x="94" y="40" width="52" height="100" rx="26" fill="{NIGHT}" {LINE}/>
<path d="M96 70 L144 70 M96 86 L144 86 M96 102 L144 102" stroke="#8A8FC4" stroke-width="4"/>
<rect x="94" y="112" width="52" height="20" fill="{LAVENDER}" {LINE}/>
<path d="M48 64 L48 104 M48 64 L66 60 L66 96" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
<ellipse cx="42" cy="106" rx="9" ry="7" fill="{CORAL}" stroke="{INK}" stroke-width="3"/><ellipse cx="60" cy="98" rx="9" ry="7" fill="{CORAL}" stroke="{INK}" stroke-width="3"/>
<path d="M190 120 L190 160" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>
<ellipse cx="184" cy="162" rx="9" ry="7" fill="{TEAL}" stroke="{INK}" stroke-width="3"/>""")


def juxing():
    """A crown over a star."""
    return card("#FFF1C9", f"""
<path d="M44 150 L56 70 L92 108 L120 52 L148 108 L184 70 L196 150 Z" fill="{SUN}" {LINE}/>
<rect x="40" y="148" width="160" height="34" rx="8" fill="#F2B544" {LINE}/>
<circle cx="56" cy="64" r="10" fill="{CORAL}" {LINE}/><circle cx="120" cy="46" r="10" fill="{TEAL}" {LINE}/><circle cx="184" cy="64" r="10" fill="{CORAL}" {LINE}/>
{star(120, 116, 22, WHITE, 3)}
<circle cx="76" cy="165" r="7" fill="{BLUSH}" stroke="{INK}" stroke-width="3"/><circle cx="120" cy="165" r="7" fill="{SKY_DEEP}" stroke="{INK}" stroke-width="3"/><circle cx="164" cy="165" r="7" fill="{BLUSH}" stroke="{INK}" stroke-width="3"/>
{sparkle(34, 204, 10)}{sparkle(206, 206, 12)}""")


def xiaoqiye():
    """A briefcase and coins."""
    return card("#E3F3E6", f"""
<path d="M96 82 L96 66 Q96 56 106 56 L134 56 Q144 56 144 66 L144 82" fill="none" {LINE}/>
<rect x="40" y="80" width="160" height="104" rx="16" fill="#B07A4E" {LINE}/>
<path d="M40 120 L200 120" {LINE}/>
<rect x="108" y="108" width="24" height="26" rx="5" fill="{SUN}" {LINE}/>
<ellipse cx="170" cy="196" rx="26" ry="10" fill="{SUN}" {LINE}/>
<ellipse cx="170" cy="184" rx="26" ry="10" fill="{SUN}" {LINE}/>
<ellipse cx="70" cy="200" rx="22" ry="9" fill="{SUN}" {LINE}/>""")


def daqiye():
    """Towers of a city with a rising arrow."""
    windows = "".join(
        f'<rect x="{x}" y="{y}" width="10" height="12" rx="2" fill="{SUN}"/>'
        for x in (96, 116, 136) for y in range(64, 180, 26))
    return card("#DDF0F7", f"""
<rect x="36" y="110" width="52" height="100" rx="6" fill="{TEAL}" {LINE}/>
<rect x="86" y="46" width="68" height="164" rx="6" fill="{NIGHT}" {LINE}/>
{windows}
<rect x="152" y="90" width="54" height="120" rx="6" fill="{LAVENDER}" {LINE}/>
<path d="M48 130 L76 130 M48 152 L76 152 M48 174 L76 174 M164 112 L194 112 M164 136 L194 136 M164 160 L194 160" stroke="{PAPER}" stroke-width="5" stroke-linecap="round"/>
<path d="M30 212 L210 212" {LINE}/>
<path d="M36 96 L78 62 L104 80 L164 30" fill="none" stroke="{CORAL}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M146 28 L168 26 L166 48" fill="none" stroke="{CORAL}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>""")


def xiangqin():
    """Two rings."""
    return card("#FBE3EA", f"""
<circle cx="96" cy="138" r="46" fill="none" stroke="{INK}" stroke-width="20"/>
<circle cx="96" cy="138" r="46" fill="none" stroke="{SUN}" stroke-width="12"/>
<circle cx="146" cy="124" r="46" fill="none" stroke="{INK}" stroke-width="20"/>
<circle cx="146" cy="124" r="46" fill="none" stroke="#E6EAF2" stroke-width="12"/>
<path d="M133 80 L146 62 L159 80 L146 92 Z" fill="{SKY}" {LINE}/>
<path d="{heart_path(70, 54, 16)}" fill="{BLUSH}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
{sparkle(190, 54, 12)}""")


def xinsui():
    """A heart broken in two, and a teardrop."""
    return card("#E9E5EE", f"""
<g transform="translate(-8 4) rotate(-8 120 130)">
<path d="M120 196 C104 184 54 156 54 104 C54 72 90 62 120 90 L108 116 L126 136 L110 164 Z" fill="{BLUSH}" {LINE}/>
</g>
<g transform="translate(10 6) rotate(8 120 130)">
<path d="M120 196 C136 184 186 156 186 104 C186 72 150 62 120 90 L108 116 L126 136 L110 164 Z" fill="{BLUSH}" {LINE}/>
</g>
<path d="M188 170 Q200 190 188 198 Q176 190 188 170 Z" fill="{SKY_DEEP}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>""")


def wuyun():
    """A grey cloud raining on a small umbrella."""
    drops = "".join(f'<path d="M{x} {y} L{x - 6} {y + 16}" stroke="{SKY_DEEP}" stroke-width="5" stroke-linecap="round"/>'
                    for x, y in ((70, 132), (100, 150), (150, 146), (182, 128), (62, 176), (190, 172)))
    return card("#DDE3EA", f"""
<path d="M60 118 Q34 118 36 96 Q38 74 62 76 Q66 46 98 46 Q122 44 132 64 Q146 50 166 58 Q188 66 186 86 Q208 90 204 108 Q200 120 180 118 Z" fill="#B9BDCB" {LINE}/>
{drops}
<path d="M86 178 Q120 140 154 178 Z" fill="{CORAL}" {LINE}/>
<path d="M120 178 L120 206 Q120 214 112 212" fill="none" {LINE}/>""")


def locked():
    """A question mark: an ending not reached yet."""
    return card("#CFCAD6", f"""
<path d="M82 92 Q82 48 122 48 Q162 48 162 88 Q162 112 138 124 Q126 130 126 146 L126 156" fill="none" stroke="{INK}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M82 92 Q82 48 122 48 Q162 48 162 88 Q162 112 138 124 Q126 130 126 146 L126 156" fill="none" stroke="#F4F1F7" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="126" cy="194" r="17" fill="#F4F1F7" {LINE}/>""")


PICTURES = {
    "lulu": lulu, "xuezhe": xuezhe, "keyan": keyan, "yuanshi": yuanshi, "aidou": aidou, "guomin": guomin,
    "yinyue": yinyue, "geshou": geshou, "juxing": juxing, "xiaoqiye": xiaoqiye, "daqiye": daqiye,
    "xiangqin": xiangqin, "xinsui": xinsui, "wuyun": wuyun, "locked": locked,
}


# --- the background ---

def motif(kind, scale):
    s = scale
    if kind == "star":
        return star(0, 0, 30 * s, SUN, 3)
    if kind == "heart":
        return f'<path d="{heart_path(0, 0, 26 * s)}" fill="{BLUSH}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    if kind == "cap":
        return (f'<path d="M{-44 * s} 0 L0 {-20 * s} L{44 * s} 0 L0 {20 * s} Z" fill="{NIGHT}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M{-24 * s} {10 * s} L{-24 * s} {26 * s} Q0 {40 * s} {24 * s} {26 * s} L{24 * s} {10 * s}" fill="{NIGHT}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M{30 * s} {6 * s} L{30 * s} {30 * s}" stroke="{SUN}" stroke-width="4" stroke-linecap="round"/>')
    if kind == "cup":
        return (f'<path d="M{-26 * s} {-30 * s} L{26 * s} {-30 * s} Q{26 * s} {10 * s} 0 {12 * s} Q{-26 * s} {10 * s} {-26 * s} {-30 * s} Z" fill="{SUN}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M{-26 * s} {-22 * s} Q{-44 * s} {-22 * s} {-36 * s} {-6 * s} M{26 * s} {-22 * s} Q{44 * s} {-22 * s} {36 * s} {-6 * s}" fill="none" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="{-8 * s}" y="{12 * s}" width="{16 * s}" height="{14 * s}" fill="{SUN}" stroke="{INK}" stroke-width="3"/>'
                f'<rect x="{-22 * s}" y="{26 * s}" width="{44 * s}" height="{10 * s}" rx="3" fill="{CORAL}" stroke="{INK}" stroke-width="3"/>')
    return f'<circle r="{8 * s}" fill="{WHITE}" stroke="{INK}" stroke-width="3"/>'


def background():
    # Drawn 720x1760 as every background: the layout's 1280 in the middle and 240 of the same
    # pattern above and below it, for tall phones.
    rnd = random.Random(32)
    bleed = random.Random(33)  # the rows outside the layout, so those inside stay as they were
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1760" viewBox="0 -240 720 1760">',
        '<defs><linearGradient id="co" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1280">'
        '<stop offset="0" stop-color="#FFF1D2"/><stop offset="1" stop-color="#E8E0F6"/></linearGradient></defs>',
        f'<rect x="0" y="-250" width="720" height="1780" fill="{PAPER}"/>',
        '<rect x="0" y="-250" width="720" height="1780" fill="url(#co)"/>',
        '<g opacity="0.45">',
    ]
    kinds = ["star", "heart", "cap", "cup", "dot"]
    # A loose grid, each motif moved a little and turned, the rows offset by half a cell.
    rows = [(row, y, rnd) for row, y in enumerate(range(60, 1280, 150))]
    rows = [(-1, -90, bleed), (-2, -240, bleed)] + rows + [(9, 1410, bleed), (10, 1560, bleed)]
    for row, y, r in rows:
        for col, x in enumerate(range(60 + (row % 2) * 90, 720, 180)):
            kind = kinds[(row * 2 + col) % len(kinds)]
            dx, dy = r.uniform(-24, 24), r.uniform(-20, 20)
            parts.append(f'<g transform="translate({x + dx:.1f} {y + dy:.1f}) rotate({r.uniform(-20, 20):.1f})">'
                         f'{motif(kind, r.uniform(0.8, 1.1))}</g>')
    parts += ["</g>", "</svg>", ""]
    return "\n".join(parts)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    out = os.path.join(data, "art", "endings")
    os.makedirs(out, exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(draw())
    with open(os.path.join(data, "art", "bg", "collection.svg"), "w") as f:
        f.write(background())


if __name__ == "__main__":
    main()
