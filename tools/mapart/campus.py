"""The campus map: the five campus places around a plaza, each button below its building, the
exam button on the plaza. Writes data/art/bg/campus_map.svg and the buttons' rects into
data/screens/06_campus_map.json. No lake here: the lake is a town place."""
import math

from svg import *

PLACES = {  # button: rect
    "JiaoxuelouButton": [250, 388, 220, 76],
    "BeishitangButton": [60, 604, 220, 76],
    "XueshengzhongxinButton": [440, 604, 220, 76],
    "NanshitangButton": [60, 944, 220, 76],
    "TiyuguanButton": [450, 1036, 220, 76],
    "ShijuanButton": [190, 700, 340, 96],
}


def road(s, d, w):
    s.path(d, "none", INK, w + 6)
    s.path(d, "none", "#F3E6CC", w)


def teaching(s):
    s.shaded(190, 236, 340, 150, BRICK, BRICK_D, 6)
    s.rect(300, 214, 120, 40, PAPER, 4)
    s.circle(360, 234, 14, WHITE, INK, 3)
    s.line(360, 234, 360, 224, INK, 3)
    s.line(360, 234, 368, 234, INK, 3)
    s.windows(210, 270, 4, 3, 22, 18, 12, 12)
    s.windows(420, 270, 3, 3, 22, 18, 12, 12)
    s.rect(330, 324, 60, 62, SKY, 4)
    s.rect(310, 376, 100, 12, GREY, 2)


def north_canteen(s):
    s.shaded(50, 486, 240, 120, "#FFE3A3", SUN_D, 6)
    for i in range(8):
        s.rect(50 + i * 30, 486, 30, 22, CORAL if i % 2 == 0 else PAPER, 0, INK, 3)
    s.windows(66, 524, 4, 1, 34, 30, 20, 0, SKY, SKY_D)
    s.rect(146, 560, 48, 46, BRICK_D, 3)
    s.path("M158 478 Q170 452 182 478 Z", PAPER, INK, 3)
    s.line(150, 478, 190, 478, INK, 4)


def student_center(s):
    s.shaded(430, 476, 240, 130, TEAL, TEAL_D, 6)
    s.rect(430, 476, 240, 20, SUN, 6)
    s.windows(450, 510, 5, 2, 26, 20, 16, 12, PAPER, GREY)
    s.line(640, 476, 640, 430, INK, 4)
    s.path("M640 432 L676 442 L640 454 Z", CORAL, INK, 3)


def south_canteen(s):
    s.shaded(50, 820, 240, 126, PAPER, "#EEE0C6", 6)
    s.rect(50, 820, 240, 24, GRASS_D, 6)
    s.windows(66, 858, 4, 1, 34, 30, 20, 0, SKY, SKY_D)
    s.rect(146, 898, 48, 48, BRICK_D, 3)


def stadium(s):
    s.ellipse(560, 930, 132, 96, "#D9694F")
    s.ellipse(560, 930, 112, 76, "none", WHITE, 3)
    s.ellipse(560, 930, 96, 60, GRASS, INK, 4)
    s.line(560, 870, 560, 990, WHITE, 3)
    s.circle(560, 930, 16, "none", WHITE, 3)
    for x in (440, 680):
        s.rect(x - 6, 820, 12, 40, GREY, 2, INK, 3)
        s.rect(x - 16, 810, 32, 14, SUN, 3, INK, 3)


def draw():
    s = Svg()
    s.rect(0, -250, 720, 1780, GRASS, 0, None)
    # Below the layout, for tall screens: the road out of the gate and trees along it.
    road(s, "M360 1260 L360 1540", 36)
    road(s, "M-20 1420 L740 1420", 30)
    for x, y in ((250, 1340), (470, 1340), (110, 1330), (610, 1330), (40, 1490), (200, 1500), (520, 1500),
                 (680, 1490)):
        s.tree(x, y, 18)
    # The campus wall and its path round.
    s.rect(20, 200, 680, 1070, "none", 60, INK, 30)
    s.rect(20, 200, 680, 1070, "none", 60, "#D5CEC2", 22)
    # The avenue from the gate up to the teaching building, and the cross street.
    road(s, "M360 1270 L360 390", 36)
    road(s, "M60 730 L660 730", 30)
    road(s, "M170 690 L170 610", 20)
    road(s, "M550 690 L550 610", 20)
    road(s, "M170 770 L170 950", 20)
    # The plaza and its fountain.
    s.circle(360, 730, 76, "#F3E6CC", INK, 4)
    s.circle(360, 730, 40, SKY_D, INK, 4)
    s.circle(360, 730, 16, SKY, INK, 3)
    for x, y in ((250, 430), (470, 430), (120, 440), (600, 420), (40, 780), (680, 560), (300, 820), (420, 820),
                 (300, 1000), (420, 1000), (60, 1010), (300, 1180), (420, 1180), (660, 1180), (560, 1180)):
        s.tree(x, y, 18)
    teaching(s)
    north_canteen(s)
    student_center(s)
    south_canteen(s)
    stadium(s)
    # The gate at the foot of the avenue.
    s.rect(300, 1230, 24, 44, BRICK, 3)
    s.rect(396, 1230, 24, 44, BRICK, 3)
    s.rect(290, 1222, 140, 14, GREY, 3)
    return s.text()


def button_rects():
    return dict(PLACES)
