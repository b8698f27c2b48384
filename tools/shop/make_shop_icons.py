#!/usr/bin/env python3
"""Draws the shop's item pictures (content/ui/shop/<icon>.png): a tile of
the item's colour with its outline in flat shapes. The output is committed.

    python3 tools/shop/make_shop_icons.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "cards"))
from canvas import Canvas  # noqa: E402

S = 128
GOLD, DARK_GOLD = (250, 200, 60), (190, 140, 30)
STEEL, DARK = (190, 196, 206), (60, 64, 72)


def tile(colour):
    c = Canvas(S, S)
    c.rect(0, 0, S, S, colour)
    c.frame(4, 4, tuple(min(255, v + 40) for v in colour))
    return c


def gold(c):
    for i, y in enumerate((84, 70, 56)):
        c.rect(30, y, 68, 14, DARK_GOLD)
        c.rect(30, y - 2, 68, 12, GOLD)
    c.circle(64, 40, 20, GOLD)
    c.circle(64, 40, 12, DARK_GOLD)


def knife(c):
    c.polygon([(28, 96), (92, 32), (100, 40), (40, 100)], STEEL)
    c.rect(22, 92, 20, 16, DARK)


def pistol(c):
    c.rect(26, 44, 76, 20, DARK)
    c.polygon([(56, 64), (78, 64), (70, 100), (50, 100)], DARK)
    c.rect(26, 48, 76, 6, STEEL)


def automatic(c):
    c.rect(16, 50, 96, 16, DARK)
    c.rect(70, 66, 14, 30, DARK)
    c.polygon([(20, 66), (44, 66), (36, 92), (18, 92)], (110, 80, 50))
    c.rect(96, 54, 20, 6, STEEL)


def shotgun(c):
    c.rect(14, 52, 100, 10, DARK)
    c.rect(14, 64, 80, 8, DARK)
    c.polygon([(14, 60), (40, 60), (30, 92), (12, 92)], (130, 90, 50))


def rocket(c):
    c.rect(14, 52, 96, 20, (70, 90, 60))
    c.polygon([(110, 48), (122, 62), (110, 76)], (200, 60, 50))
    c.rect(50, 72, 10, 22, DARK)


def molotov(c):
    c.rect(52, 50, 24, 54, (90, 150, 80))
    c.rect(58, 34, 12, 18, (90, 150, 80))
    c.polygon([(64, 10), (76, 30), (64, 38), (52, 30)], (255, 150, 40))


def aid(c):
    c.rect(24, 36, 80, 60, (245, 245, 245))
    c.rect(56, 44, 16, 44, (220, 40, 40))
    c.rect(42, 58, 44, 16, (220, 40, 40))


def energetic(c):
    c.rect(44, 24, 40, 84, (40, 120, 230))
    c.polygon([(70, 36), (54, 70), (66, 70), (58, 96), (78, 60), (66, 60)], GOLD)


def armor(c):
    c.polygon([(64, 18), (104, 32), (98, 80), (64, 108), (30, 80), (24, 32)], STEEL)
    c.polygon([(64, 30), (92, 40), (88, 76), (64, 96), (40, 76), (36, 40)], (110, 130, 160))


def video(c):
    c.rect(24, 36, 80, 56, DARK)
    c.polygon([(54, 48), (80, 64), (54, 80)], (255, 255, 255))
    c.circle(100, 30, 14, GOLD)


ICONS = {
    "gold": ((80, 60, 20), gold), "knife": ((60, 80, 110), knife), "pistol": ((60, 80, 110), pistol),
    "automatic": ((60, 80, 110), automatic), "shotgun": ((60, 80, 110), shotgun),
    "rocketgun": ((60, 80, 110), rocket), "molotov": ((110, 50, 40), molotov), "aid": ((120, 40, 50), aid),
    "energetic": ((30, 60, 110), energetic), "armor": ((70, 80, 90), armor), "adsgold": ((80, 60, 20), video),
}


def main():
    out = os.path.join(HERE, "..", "..", "content", "ui", "shop")
    os.makedirs(out, exist_ok=True)
    for name, (colour, draw) in ICONS.items():
        c = tile(colour)
        draw(c)
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(c.png())
    print(f"wrote {len(ICONS)} pictures to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
