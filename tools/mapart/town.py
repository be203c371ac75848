"""The town map: fourteen places on lots between roads, each place's button on its lot, below
the building it names. Writes data/art/bg/town_map.svg and the buttons' rects into
data/screens/05_town_map.json."""
from svg import *

COLS = [12, 248, 484]
ROWS = [220, 404, 588, 772, 956]
LOT_W, LOT_H = 224, 176
BUTTON = (12, 98, 200, 74)  # within the lot


def lot_origin(col, row):
    return COLS[col], ROWS[row]


# --- the buildings, each drawn inside its lot (x, y is the lot's corner) ---

def university(s, x, y):
    # The campus gate: two brick pillars, a beam with a plaque, the clock tower behind.
    s.rect(x + 92, y + 8, 40, 70, PAPER, 4)
    s.poly([(x + 86, y + 14), (x + 112, y - 6), (x + 138, y + 14)], NIGHT)
    s.circle(x + 112, y + 34, 12, WHITE, INK, 3)
    s.line(x + 112, y + 34, x + 112, y + 26, INK, 3)
    s.line(x + 112, y + 34, x + 118, y + 34, INK, 3)
    s.tree(x + 40, y + 60, 18)
    s.tree(x + 184, y + 60, 18)
    s.shaded(x + 30, y + 46, 30, 58, BRICK, BRICK_D, 3)
    s.shaded(x + 164, y + 46, 30, 58, BRICK, BRICK_D, 3)
    s.rect(x + 22, y + 38, 180, 20, GREY, 4)
    s.rect(x + 80, y + 30, 64, 34, SUN, 4)
    s.line(x + 92, y + 47, x + 132, y + 47, INK, 3)


def hospital(s, x, y):
    s.shaded(x + 30, y + 26, 164, 78, WHITE, GREY, 6)
    s.rect(x + 88, y + 6, 48, 30, WHITE, 4)
    s.rect(x + 106, y + 10, 12, 22, CORAL, 0, None)
    s.rect(x + 101, y + 15, 22, 12, CORAL, 0, None)
    s.windows(x + 42, y + 42, 2, 2, 20, 16, 10, 10)
    s.windows(x + 136, y + 42, 2, 2, 20, 16, 10, 10)
    s.rect(x + 98, y + 62, 28, 42, SKY, 3)


def lake(s, x, y):
    s.path(f"M{x+20} {y+70} Q{x+30} {y+16} {x+110} {y+18} Q{x+200} {y+14} {x+204} {y+66} "
           f"Q{x+200} {y+104} {x+112} {y+102} Q{x+14} {y+104} {x+20} {y+70} Z", SKY_D)
    s.path(f"M{x+60} {y+52} Q{x+90} {y+40} {x+120} {y+50}", "none", WHITE, 4)
    s.path(f"M{x+110} {y+74} Q{x+140} {y+64} {x+170} {y+72}", "none", WHITE, 4)
    # A little pavilion on the shore.
    s.poly([(x + 146, y + 30), (x + 172, y + 8), (x + 198, y + 30)], CORAL)
    s.rect(x + 152, y + 30, 6, 22, BRICK_D, 0, INK, 3)
    s.rect(x + 186, y + 30, 6, 22, BRICK_D, 0, INK, 3)
    s.tree(x + 32, y + 30, 14)


def cinema(s, x, y):
    s.shaded(x + 24, y + 20, 176, 84, NIGHT, NIGHT_L, 6)
    s.rect(x + 40, y + 30, 144, 34, SUN, 6)
    for i in range(7):
        s.circle(x + 50 + i * 21, y + 47, 5, CORAL, INK, 2)
    s.rect(x + 94, y + 72, 36, 32, BLUSH, 3)
    s.rect(x + 12, y + 14, 20, 90, BLUSH, 4)
    s.rect(x + 192, y + 14, 20, 90, BLUSH, 4)


def bank(s, x, y):
    s.poly([(x + 24, y + 34), (x + 112, y + 4), (x + 200, y + 34)], PAPER)
    s.circle(x + 112, y + 22, 9, SUN, INK, 3)
    s.rect(x + 28, y + 34, 168, 12, GREY, 2)
    for i in range(5):
        s.rect(x + 38 + i * 32, y + 46, 16, 50, WHITE, 2, INK, 3)
    s.rect(x + 22, y + 94, 180, 12, GREY, 2)


def ktv(s, x, y):
    s.shaded(x + 30, y + 30, 164, 74, BLUSH, BLUSH_D, 6)
    s.rect(x + 44, y + 8, 80, 34, LAV, 8)
    s.path(f"M{x+58} {y+34} L{x+58} {y+18} L{x+72} {y+14} L{x+72} {y+30}", "none", INK, 3)
    s.circle(x + 55, y + 34, 4, INK, None)
    s.circle(x + 69, y + 30, 4, INK, None)
    s.circle(x + 104, y + 22, 8, NIGHT, INK, 3)
    s.rect(x + 101, y + 28, 6, 12, NIGHT, 1, INK, 2)
    s.windows(x + 44, y + 54, 3, 1, 24, 20, 14, 0, SUN, SUN_D)
    s.rect(x + 148, y + 60, 30, 44, PAPER, 3)


def mall(s, x, y):
    s.shaded(x + 16, y + 24, 192, 80, "#FFE3A3", SUN_D, 6)
    s.rect(x + 16, y + 24, 192, 18, CORAL, 6)
    for i in range(6):
        s.rect(x + 26 + i * 30, y + 50, 22, 50, SKY, 2, INK, 3)
    s.rect(x + 90, y + 2, 44, 30, CORAL, 6)
    s.path(f"M{x+102} {y+8} Q{x+112} {y-4} {x+122} {y+8}", "none", INK, 3)


def agency(s, x, y):
    s.shaded(x + 60, y + 22, 104, 82, LAV, LAV_D, 6)
    s.windows(x + 72, y + 34, 3, 3, 18, 14, 10, 8)
    star = []
    import math
    for i in range(10):
        r = 18 if i % 2 == 0 else 8
        a = -math.pi / 2 + i * math.pi / 5
        star.append((x + 112 + r * math.cos(a), y + 14 + r * math.sin(a)))
    s.poly(star, SUN)
    s.tree(x + 34, y + 74, 16)
    s.tree(x + 190, y + 74, 16)


def startup(s, x, y):
    s.shaded(x + 26, y + 34, 96, 70, TEAL, TEAL_D, 6)
    s.shaded(x + 110, y + 14, 86, 90, SKY, SKY_D, 6)
    s.windows(x + 36, y + 46, 3, 2, 18, 14, 10, 10, PAPER, GREY)
    s.windows(x + 122, y + 26, 2, 3, 22, 14, 14, 10, PAPER, GREY)
    s.circle(x + 60, y + 20, 12, SUN, INK, 3)
    s.rect(x + 54, y + 30, 12, 8, GREY, 2, INK, 3)


def restaurant(s, x, y):
    s.shaded(x + 34, y + 38, 156, 66, PAPER, "#EEE0C6", 4)
    s.poly([(x + 26, y + 40), (x + 112, y + 6), (x + 198, y + 40)], BRICK)
    for i in range(6):
        s.rect(x + 36 + i * 26, y + 40, 26, 16, CORAL if i % 2 == 0 else PAPER, 0, INK, 3)
    s.rect(x + 50, y + 66, 34, 24, SKY, 2, INK, 3)
    s.rect(x + 130, y + 62, 34, 42, BRICK_D, 3)
    s.path(f"M{x+98} {y+84} Q{x+112} {y+100} {x+126} {y+84} Z", SUN, INK, 3)


def training(s, x, y):
    s.shaded(x + 28, y + 26, 168, 78, "#F4D9B0", SUN_D, 6)
    s.rect(x + 80, y + 4, 64, 36, PAPER, 4)
    s.line(x + 112, y + 8, x + 112, y + 36, INK, 3)
    s.path(f"M{x+88} {y+14} L{x+106} {y+14} M{x+88} {y+22} L{x+106} {y+22} M{x+118} {y+14} "
           f"L{x+136} {y+14} M{x+118} {y+22} L{x+136} {y+22}", "none", INK, 3)
    s.windows(x + 42, y + 50, 4, 2, 22, 14, 14, 8)


def gym(s, x, y):
    s.shaded(x + 22, y + 30, 180, 74, SKY, SKY_D, 6)
    s.rect(x + 22, y + 30, 180, 14, TEAL, 6)
    s.rect(x + 66, y + 8, 92, 30, PAPER, 8)
    s.rect(x + 84, y + 20, 56, 6, INK, 2, None)
    s.rect(x + 74, y + 12, 12, 22, CORAL, 3, INK, 3)
    s.rect(x + 138, y + 12, 12, 22, CORAL, 3, INK, 3)
    s.windows(x + 36, y + 54, 4, 1, 28, 34, 14, 0, PAPER, GREY)


def amusement(s, x, y):
    import math
    cx, cy, r = x + 70, y + 52, 44
    s.line(cx, cy, cx - 26, y + 104, INK, 5)
    s.line(cx, cy, cx + 26, y + 104, INK, 5)
    s.circle(cx, cy, r, "none", INK, 5)
    for i in range(8):
        a = i * math.pi / 4
        s.line(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), INK, 3)
        s.circle(cx + r * math.cos(a), cy + r * math.sin(a), 7,
                 [CORAL, SUN, TEAL, BLUSH][i % 4], INK, 3)
    s.circle(cx, cy, 6, SUN, INK, 3)
    s.poly([(x + 124, y + 104), (x + 162, y + 30), (x + 200, y + 104)], CORAL)
    s.path(f"M{x+162} {y+30} L{x+162} {y+14} L{x+180} {y+20} L{x+162} {y+26}", SUN, INK, 3)
    s.path(f"M{x+150} {y+104} L{x+162} {y+70} L{x+174} {y+104}", PAPER, INK, 3)


def lottery(s, x, y):
    s.shaded(x + 52, y + 44, 120, 60, PAPER, "#EEE0C6", 4)
    for i in range(5):
        s.rect(x + 46 + i * 26.4, y + 30, 26.4, 20, CORAL if i % 2 == 0 else PAPER, 0, INK, 3)
    s.rect(x + 66, y + 60, 92, 30, SKY, 3, INK, 3)
    s.circle(x + 112, y + 14, 14, CORAL, INK, 3)
    s.circle(x + 108, y + 10, 5, WHITE, None)
    s.tree(x + 28, y + 70, 15)
    s.tree(x + 196, y + 70, 15)


def park(s, x, y):
    s.rect(x + 10, y + 10, LOT_W - 20, LOT_H - 20, GRASS, 14)
    s.circle(x + 112, y + 88, 36, PAPER, INK, 4)
    s.circle(x + 112, y + 88, 22, SKY_D, INK, 4)
    s.path(f"M{x+112} {y+88} L{x+112} {y+62}", "none", WHITE, 4)
    for tx, ty in ((40, 40), (184, 40), (40, 140), (184, 140), (112, 28)):
        s.tree(x + tx, y + ty, 15)


PLACES = [  # button, building, column, row
    ("SdaxueButton", university, 0, 0), ("YiyuanButton", hospital, 1, 0), ("QingyanghuButton", lake, 2, 0),
    ("DaDyingyuanButton", cinema, 0, 1), ("FXyinhangButton", bank, 1, 1), ("TangtangKTVButton", ktv, 2, 1),
    ("TshangchengButton", mall, 0, 2), ("ShiwusuoButton", agency, 1, 2), ("ChuangyezhongxinButton", startup, 2, 2),
    ("KcanguanButton", restaurant, 0, 3), ("PeixunzhongxinButton", training, 1, 3), ("JianshenfangButton", gym, 2, 3),
    ("YouleyuanButton", amusement, 0, 4), ("FulicaipiaoButton", lottery, 1, 4),
]


def home(s, hx, y, wall, shade):
    s.shaded(hx - 36, y, 72, 60, wall, shade, 4)
    s.rect(hx - 12, y + 24, 24, 36, PAPER, 3, INK, 3)
    s.poly([(hx - 44, y + 2), (hx, y - 30), (hx + 44, y + 2)], BRICK)


def draw():
    s = Svg()
    s.rect(0, -250, 720, 1780, "#D9D0BF", 0, None)
    # Roads between the lots, with their centre lines.
    for row in ROWS[1:]:
        yy = row - 4
        s.path(f"M0 {yy} L720 {yy}", "none", WHITE, 3, "butt")
    for col in COLS[1:]:
        xx = col - 6
        s.path(f"M{xx} 112 L{xx} 1280", "none", WHITE, 3, "butt")
    # Lots: the places' own, then the green ones around them.
    taken = {(c, r) for _, _, c, r in PLACES}
    for c in range(3):
        for r in range(5):
            x, y = lot_origin(c, r)
            if (c, r) in taken:
                s.rect(x, y, LOT_W - 12, LOT_H, "#F3E9D6", 18)
            else:
                s.rect(x, y, LOT_W - 12, LOT_H, "#F3E9D6", 18)
                park(s, x - 6, y)
    # The strip above the lots and the homes below them.
    s.rect(-10, 112, 740, 100, "#F3E9D6", 0)
    for i, tx in enumerate(range(150, 460, 52)):
        s.tree(tx, 168, 16)
    s.rect(-10, 1144, 740, 150, "#F3E9D6", 0)
    homes = ((276, BLUSH, BLUSH_D), (372, SUN, SUN_D), (468, LAV, LAV_D), (564, GRASS, GRASS_D), (660, SKY, SKY_D))
    for hx, wall, shade in homes:
        home(s, hx, 1180, wall, shade)
    # Below the layout, for tall screens: a street and more homes among trees.
    s.rect(-10, 1294, 740, 44, "#D9D0BF", 0, None)
    s.path("M-10 1316 L730 1316", "none", WHITE, 3, "butt")
    s.rect(-10, 1338, 740, 200, "#F3E9D6", 0)
    for hx, wall, shade in ((84, SKY, SKY_D), (180, GRASS, GRASS_D), (372, BLUSH, BLUSH_D), (468, SUN, SUN_D),
                            (660, LAV, LAV_D)):
        home(s, hx, 1380, wall, shade)
    for tx, ty in ((276, 1412), (564, 1412), (40, 1480), (228, 1490), (420, 1484), (612, 1490)):
        s.tree(tx, ty, 16)
    for name, building, c, r in PLACES:
        x, y = lot_origin(c, r)
        building(s, x - 6, y)
    return s.text()


def button_rects():
    out = {}
    for name, _, c, r in PLACES:
        x, y = lot_origin(c, r)
        bx, by, bw, bh = BUTTON
        out[name] = [x + bx - 6, y + by, bw, bh]
    return out
