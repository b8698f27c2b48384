#!/usr/bin/env python3
"""Draws the collection's card pictures (content/cards/<id>.png) and the
back shown on every card not yet opened (content/cards/closed.png).

Each picture is a small illustration of the city made of flat shapes. The
output is committed; run this again after changing a picture:
    python3 tools/cards/make_cards.py [--out content/cards]
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from canvas import Canvas  # noqa: E402

W, H = 240, 330

NIGHT_TOP, NIGHT_LOW = (14, 18, 48), (60, 44, 96)
DAWN_TOP, DAWN_LOW = (70, 92, 170), (250, 170, 110)
DAY_TOP, DAY_LOW = (110, 170, 230), (200, 225, 245)
ASPHALT = (48, 50, 58)
WINDOW_LIT = (255, 214, 110)
WINDOW_DARK = (40, 46, 70)


def skyline(c, rng, base, min_h, max_h, colour, lit=0.35, windows=True):
    """A row of blocks standing on `base`, some windows lit."""
    x = -4
    while x < W:
        bw = rng.randint(22, 44)
        bh = rng.randint(min_h, max_h)
        c.rect(x, base - bh, bw, bh, colour)
        if windows:
            for wy in range(base - bh + 8, base - 8, 12):
                for wx in range(x + 5, x + bw - 7, 9):
                    c.rect(wx, wy, 4, 6, WINDOW_LIT if rng.random() < lit else WINDOW_DARK)
        x += bw + rng.randint(0, 4)


def stars(c, rng, count, bottom):
    for _ in range(count):
        c.circle(rng.uniform(4, W - 4), rng.uniform(4, bottom), rng.uniform(0.5, 1.3), (240, 240, 255), 0.8)


def car(c, x, y, body, scale=1.0, lights=True):
    """A side view: body, cabin, windows, wheels; (x, y) is the ground under the rear wheel."""
    s = scale
    c.rect(x - 10 * s, y - 26 * s, 100 * s, 18 * s, body)
    c.polygon([(x + 10 * s, y - 26 * s), (x + 24 * s, y - 42 * s), (x + 62 * s, y - 42 * s), (x + 76 * s, y - 26 * s)],
              body)
    c.polygon([(x + 16 * s, y - 27 * s), (x + 27 * s, y - 39 * s), (x + 42 * s, y - 39 * s), (x + 42 * s, y - 27 * s)],
              (150, 200, 230))
    c.polygon([(x + 46 * s, y - 27 * s), (x + 46 * s, y - 39 * s), (x + 60 * s, y - 39 * s), (x + 70 * s, y - 27 * s)],
              (150, 200, 230))
    for wx in (x + 8 * s, x + 70 * s):
        c.circle(wx, y - 8 * s, 9 * s, (20, 20, 24))
        c.circle(wx, y - 8 * s, 4 * s, (150, 150, 160))
    if lights:
        c.rect(x + 86 * s, y - 22 * s, 4 * s, 5 * s, (255, 250, 200))
        c.polygon([(x + 90 * s, y - 22 * s), (x + 150 * s, y - 34 * s), (x + 150 * s, y - 2 * s),
                   (x + 90 * s, y - 17 * s)], (255, 240, 170), 0.25)
        c.rect(x - 10 * s, y - 22 * s, 3 * s, 5 * s, (230, 40, 40))


def person(c, x, y, height, colour):
    """A standing figure; (x, y) is between its feet."""
    u = height / 10.0
    c.circle(x, y - 9 * u, 1.1 * u, colour)
    c.polygon([(x - 1.6 * u, y - 7.8 * u), (x + 1.6 * u, y - 7.8 * u), (x + 1.3 * u, y - 4 * u), (x - 1.3 * u, y - 4 * u)],
              colour)
    c.line(x - 0.7 * u, y - 4.2 * u, x - 1.2 * u, y, 1.1 * u, colour)
    c.line(x + 0.7 * u, y - 4.2 * u, x + 1.2 * u, y, 1.1 * u, colour)
    c.line(x - 1.5 * u, y - 7.5 * u, x - 2.4 * u, y - 4.5 * u, 0.9 * u, colour)
    c.line(x + 1.5 * u, y - 7.5 * u, x + 2.4 * u, y - 4.5 * u, 0.9 * u, colour)


def hero(c, x, y, height, suit, cape):
    """The hero standing with a cape; (x, y) is between the feet."""
    u = height / 10.0
    c.polygon([(x - 1.6 * u, y - 7.6 * u), (x + 1.6 * u, y - 7.6 * u), (x + 3.6 * u, y - 0.6 * u), (x - 3.6 * u, y - 0.6 * u)],
              cape)
    person(c, x, y, height, suit)
    c.polygon([(x - 1.0 * u, y - 7.0 * u), (x + 1.0 * u, y - 7.0 * u), (x, y - 5.6 * u)], (250, 220, 60))


def road(c, top):
    c.rect(0, top, W, H - top, ASPHALT)
    for x in range(6, W, 40):
        c.rect(x, top + (H - top) // 2 - 2, 22, 4, (230, 230, 230))


def draw_harbour(c, rng):
    c.gradient(0, 200, DAWN_TOP, DAWN_LOW)
    c.circle(170, 186, 26, (255, 220, 140))
    skyline(c, rng, 200, 30, 80, (70, 60, 90), lit=0.2)
    c.gradient(200, H, (60, 90, 140), (20, 40, 80))
    for y in range(210, H, 14):
        c.rect(rng.randint(0, W - 60), y, rng.randint(20, 60), 2, (255, 200, 150), 0.4)
    # A crane on the quay.
    c.rect(24, 120, 8, 84, (200, 80, 40))
    c.rect(24, 116, 90, 8, (200, 80, 40))
    c.line(28, 120, 100, 124, 2, (60, 40, 40))
    c.rect(96, 124, 2, 40, (60, 40, 40))
    # A boat.
    c.polygon([(110, 262), (210, 262), (196, 284), (124, 284)], (220, 220, 230))
    c.rect(140, 244, 40, 18, (200, 60, 60))
    c.rect(150, 230, 8, 14, (60, 60, 70))


def draw_rooftops(c, rng):
    c.gradient(0, H, NIGHT_TOP, NIGHT_LOW)
    stars(c, rng, 40, 150)
    c.circle(60, 60, 22, (240, 240, 220))
    c.circle(70, 54, 20, NIGHT_TOP)
    skyline(c, rng, 250, 60, 150, (34, 34, 60), lit=0.3)
    # Near roofs with water tanks and an antenna.
    c.rect(0, 250, W, H - 250, (70, 66, 80))
    for x in (30, 150):
        c.rect(x, 214, 34, 30, (120, 84, 60))
        c.polygon([(x - 4, 214), (x + 17, 198), (x + 38, 214)], (90, 60, 46))
        for lx in (x + 4, x + 26):
            c.rect(lx, 244, 4, 8, (40, 40, 40))
    c.rect(110, 180, 3, 72, (150, 150, 160))
    c.line(100, 196, 122, 196, 2, (150, 150, 160))
    c.circle(111, 180, 3, (230, 40, 40))


def draw_taxi(c, rng):
    c.gradient(0, 230, NIGHT_TOP, (90, 40, 90))
    skyline(c, rng, 230, 70, 170, (30, 28, 50), lit=0.45)
    road(c, 230)
    car(c, 40, 300, (245, 200, 40), scale=1.25)
    c.rect(84, 238, 30, 10, (30, 30, 30))
    c.rect(88, 240, 22, 6, (245, 200, 40))
    # Street lamp light pool.
    c.rect(20, 150, 4, 82, (90, 90, 100))
    c.circle(22, 150, 6, (255, 240, 180))
    c.polygon([(22, 154), (-20, 300), (64, 300)], (255, 240, 180), 0.12)


def draw_cinema(c, rng):
    c.gradient(0, H, (30, 24, 60), (80, 40, 70))
    stars(c, rng, 25, 80)
    c.rect(30, 90, 180, 170, (120, 40, 50))
    c.rect(30, 90, 180, 12, (90, 30, 40))
    # The marquee with its bulbs.
    c.rect(20, 150, 200, 40, (250, 230, 200))
    for x in range(26, 216, 12):
        c.circle(x, 150, 3, (255, 210, 80))
        c.circle(x, 190, 3, (255, 210, 80))
    for i, x in enumerate(range(40, 200, 20)):
        c.rect(x, 162, 12, 16, (200, 40, 40) if i % 2 else (30, 30, 40))
    c.rect(44, 60, 20, 30, (250, 230, 200))  # vertical sign
    c.rect(48, 64, 12, 22, (200, 40, 40))
    c.rect(90, 206, 60, 54, (40, 20, 30))
    c.rect(118, 206, 4, 54, (140, 110, 60))
    c.rect(0, 260, W, H - 260, (70, 70, 80))
    person(c, 70, 300, 38, (20, 20, 30))
    person(c, 180, 296, 34, (20, 20, 30))


def draw_park(c, rng):
    c.gradient(0, 200, DAY_TOP, DAY_LOW)
    skyline(c, rng, 170, 30, 90, (150, 170, 200), windows=False)
    c.rect(0, 170, W, H - 170, (90, 160, 80))
    for x, y, r in ((30, 170, 30), (210, 180, 34), (70, 200, 20)):
        c.rect(x - 3, y, 6, 30, (100, 70, 40))
        c.circle(x, y - 6, r, (50, 120, 60))
        c.circle(x + r * 0.3, y - r * 0.5, r * 0.6, (70, 150, 70))
    # The fountain.
    c.polygon([(50, 270), (190, 270), (176, 300), (64, 300)], (190, 190, 200))
    c.rect(60, 262, 120, 10, (120, 170, 220))
    c.rect(112, 210, 16, 56, (190, 190, 200))
    for dx in (-40, -20, 20, 40):
        c.line(120, 212, 120 + dx, 262, 3, (190, 220, 255), 0.7)
    c.circle(120, 208, 8, (210, 235, 255))


def draw_gang(c, rng):
    c.gradient(0, H, (20, 20, 30), (50, 40, 50))
    c.rect(0, 40, W, 220, (70, 50, 50))
    for y in range(44, 256, 14):  # brick courses
        off = 0 if (y // 14) % 2 else 14
        for x in range(-14 + off, W, 28):
            c.rect(x + 1, y + 1, 26, 11, (110, 60, 50))
    c.rect(0, 260, W, H - 260, (40, 40, 46))
    # Graffiti and a lamp.
    c.polygon([(30, 120), (80, 100), (120, 130), (70, 150)], (40, 200, 180), 0.8)
    c.circle(170, 120, 20, (230, 80, 160), 0.8)
    c.polygon([(120, 30), (100, 40), (140, 40)], (200, 200, 200))
    c.polygon([(120, 40), (60, 300), (180, 300)], (255, 240, 180), 0.15)
    for x, h in ((80, 60), (112, 66), (146, 58), (176, 62)):
        person(c, x, 300, h, (12, 12, 16))


def draw_race(c, rng):
    c.gradient(0, 200, (250, 140, 80), (250, 200, 120))
    skyline(c, rng, 200, 40, 120, (90, 50, 60), lit=0.1)
    road(c, 200)
    for y in range(215, 320, 9):
        c.rect(rng.randint(-20, 40), y, rng.randint(40, 90), 2, (250, 250, 250), 0.5)
    car(c, 120, 250, (40, 120, 230), scale=0.9)
    car(c, 60, 312, (220, 40, 40), scale=1.1)


def draw_fire(c, rng):
    c.gradient(0, H, (40, 20, 20), (120, 50, 30))
    skyline(c, rng, 250, 80, 180, (40, 26, 30), lit=0.2)
    c.rect(0, 250, W, H - 250, (50, 44, 44))
    car(c, 60, 304, (80, 80, 90), scale=1.1, lights=False)
    for i in range(26):
        x = rng.uniform(60, 170)
        top = rng.uniform(120, 230)
        colour = rng.choice([(255, 80, 20), (255, 150, 30), (255, 220, 80)])
        c.polygon([(x - 12, 270), (x + rng.uniform(-10, 10), top), (x + 12, 270)], colour, 0.8)
    for i in range(10):
        c.circle(rng.uniform(60, 180), rng.uniform(30, 120), rng.uniform(14, 28), (60, 50, 50), 0.5)


def draw_tower(c, rng):
    c.gradient(0, H, (40, 90, 170), (240, 150, 120))
    skyline(c, rng, H, 40, 110, (60, 60, 100), lit=0.25)
    # The tower: a tapering shaft, a deck and the mast.
    c.polygon([(104, H), (136, H), (126, 110), (114, 110)], (200, 200, 215))
    c.rect(98, 96, 44, 16, (220, 220, 235))
    for x in range(102, 140, 8):
        c.rect(x, 100, 5, 8, WINDOW_LIT)
    c.rect(118, 30, 4, 66, (220, 220, 235))
    c.circle(120, 30, 4, (230, 40, 40))
    for y in range(140, H, 30):
        c.rect(114, y, 12, 2, (160, 160, 180))


def draw_hero(c, rng):
    c.gradient(0, H, NIGHT_TOP, (60, 80, 150))
    stars(c, rng, 30, 140)
    c.circle(120, 120, 60, (230, 230, 255), 0.25)
    skyline(c, rng, H, 60, 140, (24, 26, 50), lit=0.4)
    c.rect(70, 240, 100, H - 240, (50, 50, 70))  # the roof it stands on
    hero(c, 120, 242, 150, (40, 60, 160), (200, 30, 40))


def draw_golden_hero(c, rng):
    c.gradient(0, H, (60, 40, 10), (200, 150, 40))
    for i in range(16):  # rays
        a = i * math.pi / 8
        c.polygon([(120, 150), (120 + 300 * math.cos(a), 150 + 300 * math.sin(a)),
                   (120 + 300 * math.cos(a + 0.18), 150 + 300 * math.sin(a + 0.18))], (255, 230, 120), 0.3)
    skyline(c, rng, H, 40, 90, (110, 70, 20), lit=0.0, windows=False)
    hero(c, 120, 300, 190, (240, 190, 40), (180, 120, 20))


def draw_night_city(c, rng):
    c.gradient(0, H, (8, 10, 30), (40, 30, 80))
    stars(c, rng, 60, 160)
    c.circle(190, 60, 20, (250, 250, 230))
    skyline(c, rng, 260, 80, 200, (22, 22, 44), lit=0.5)
    skyline(c, rng, 290, 40, 110, (34, 30, 60), lit=0.6)
    c.gradient(290, H, (20, 30, 70), (10, 14, 40))
    for y in range(296, H, 8):  # the lights on the water
        c.rect(rng.randint(0, W - 40), y, rng.randint(10, 40), 2, WINDOW_LIT, 0.5)


def draw_closed(c, rng):
    c.gradient(0, H, (50, 60, 90), (24, 28, 48))
    for x in range(-H, W, 24):  # diagonal lattice
        c.line(x, 0, x + H, H, 2, (90, 100, 140), 0.5)
        c.line(x + H, 0, x, H, 2, (90, 100, 140), 0.5)
    c.circle(W / 2, H / 2, 58, (30, 34, 56))
    c.circle(W / 2, H / 2, 52, (70, 80, 120))
    # A question mark from an arc of discs and a dot.
    for i in range(16):  # from the left, over the top, round to below the centre
        a = math.pi * (1.0 - 1.5 * i / 15.0)
        c.circle(W / 2 + 20 * math.cos(a), H / 2 - 16 - 20 * math.sin(a), 7, (250, 210, 90))
    c.rect(W / 2 - 6, H / 2 + 2, 12, 16, (250, 210, 90))
    c.circle(W / 2, H / 2 + 30, 7, (250, 210, 90))


CARDS = {
    "harbour": draw_harbour, "rooftops": draw_rooftops, "taxi": draw_taxi, "cinema": draw_cinema,
    "park": draw_park, "gang": draw_gang, "race": draw_race, "fire": draw_fire, "tower": draw_tower,
    "hero": draw_hero, "golden_hero": draw_golden_hero, "night_city": draw_night_city, "closed": draw_closed,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "content", "cards"))
    parser.add_argument("--only", help="draw just this card")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for seed, (name, draw) in enumerate(CARDS.items()):
        if args.only and name != args.only:
            continue
        c = Canvas(W, H)
        draw(c, random.Random(seed + 1))  # fixed seeds: the output only changes with the drawing
        c.frame(0, 6, (235, 225, 200) if name != "closed" else (250, 210, 90))
        c.frame(6, 2, (40, 36, 30))
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(c.png())
        print("drew", name)


if __name__ == "__main__":
    main()
