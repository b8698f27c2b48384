#!/usr/bin/env python3
"""Draws the pages of the intro comic (content/comic/page<N>.png): an
ordinary man in a city run by gangs gains powers, learns to fly and
decides to protect the city. Flat shapes on the card canvas; the output is
committed, run this again after changing a page:
    python3 tools/comic/make_comic.py [--out content/comic]
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cards"))
from canvas import Canvas  # noqa: E402

W, H = 640, 360
GROUND = 300

NIGHT_TOP, NIGHT_LOW = (12, 14, 40), (70, 40, 90)
DUSK_TOP, DUSK_LOW = (40, 50, 120), (240, 130, 90)
DAWN_TOP, DAWN_LOW = (90, 140, 220), (255, 200, 140)
LIT, DARK = (255, 214, 110), (36, 40, 62)
SKIN = (236, 188, 150)
COAT = (90, 96, 110)
HERO_SUIT, HERO_CAPE = (40, 90, 200), (210, 40, 50)
GANG = (30, 30, 34)
PANEL_INK = (16, 16, 20)


def skyline(c, rng, base, low, high, colour, lit=0.3):
    x = -6
    while x < W:
        bw, bh = rng.randint(34, 70), rng.randint(low, high)
        c.rect(x, base - bh, bw, bh, colour)
        for wy in range(base - bh + 10, base - 10, 16):
            for wx in range(x + 6, x + bw - 10, 12):
                c.rect(wx, wy, 6, 8, LIT if rng.random() < lit else DARK)
        x += bw + rng.randint(0, 6)


def street(c, colour=(44, 46, 54)):
    c.rect(0, GROUND, W, H - GROUND, colour)
    for x in range(10, W, 70):
        c.rect(x, GROUND + 28, 36, 5, (200, 190, 120))


def person(c, x, feet, body, skin=SKIN, scale=1.0, arms_up=False, cape=None, legs_apart=False):
    """A standing figure `scale` × 90 px tall, feet on `feet`."""
    s = scale
    head_r = 10 * s
    top = feet - 90 * s
    if cape:
        c.polygon([(x - 12 * s, top + 24 * s), (x + 12 * s, top + 24 * s), (x + 26 * s, feet - 8 * s),
                   (x - 26 * s, feet - 8 * s)], cape)
    c.circle(x, top + head_r, head_r, skin)
    c.rect(x - 12 * s, top + 22 * s, 24 * s, 36 * s, body)
    spread = 10 * s if legs_apart else 4 * s
    c.line(x - 6 * s, top + 56 * s, x - 6 * s - spread, feet, 8 * s, PANEL_INK)
    c.line(x + 6 * s, top + 56 * s, x + 6 * s + spread, feet, 8 * s, PANEL_INK)
    if arms_up:
        c.line(x - 12 * s, top + 26 * s, x - 24 * s, top - 4 * s, 7 * s, body)
        c.line(x + 12 * s, top + 26 * s, x + 24 * s, top - 4 * s, 7 * s, body)
    else:
        c.line(x - 12 * s, top + 26 * s, x - 18 * s, top + 56 * s, 7 * s, body)
        c.line(x + 12 * s, top + 26 * s, x + 18 * s, top + 56 * s, 7 * s, body)


def flyer(c, x, y, scale=1.0):
    """The hero flat out in the air, fist forward, heading right."""
    s = scale
    c.polygon([(x - 10 * s, y - 8 * s), (x - 70 * s, y - 22 * s), (x - 64 * s, y + 12 * s), (x - 10 * s, y + 8 * s)],
              HERO_CAPE)
    c.rect(x - 40 * s, y - 8 * s, 50 * s, 16 * s, HERO_SUIT)
    c.line(x - 40 * s, y - 3 * s, x - 70 * s, y - 6 * s, 7 * s, HERO_SUIT)
    c.line(x - 40 * s, y + 4 * s, x - 70 * s, y + 6 * s, 7 * s, HERO_SUIT)
    c.circle(x + 20 * s, y - 2 * s, 10 * s, SKIN)
    c.line(x + 8 * s, y - 6 * s, x + 44 * s, y - 12 * s, 6 * s, HERO_SUIT)
    c.circle(x + 46 * s, y - 12 * s, 5 * s, SKIN)


def burst(c, cx, cy, r, colour, spikes=12, alpha=1.0):
    pts = []
    for i in range(spikes * 2):
        a = math.pi * i / spikes
        rr = r if i % 2 == 0 else r * 0.55
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    c.polygon(pts, colour, alpha)


def speed_lines(c, rng, x0, x1, y0, y1, n=14, colour=(255, 255, 255), alpha=0.5):
    for _ in range(n):
        y = rng.uniform(y0, y1)
        x = rng.uniform(x0, x1)
        c.line(x, y, x - rng.uniform(40, 120), y, 2, colour, alpha)


def page_city(c, rng):
    c.gradient(0, GROUND, NIGHT_TOP, NIGHT_LOW)
    c.circle(540, 60, 26, (240, 236, 210))
    skyline(c, rng, GROUND, 120, 240, (24, 26, 44), 0.15)
    skyline(c, rng, GROUND, 50, 140, (38, 34, 58), 0.35)
    street(c)
    # A burnt-out car and graffiti: the gangs own these streets.
    c.rect(90, GROUND - 34, 120, 34, (70, 30, 30))
    c.rect(112, GROUND - 56, 70, 24, (60, 28, 28))
    for fx in (120, 150, 180):
        burst(c, fx, GROUND - 60, 18, (255, 140, 40), 7, 0.8)
    for i, x in enumerate((380, 430, 480)):
        person(c, x, GROUND + 14, GANG, scale=0.9, legs_apart=i == 1)
        c.rect(x - 10, GROUND - 70, 20, 5, (200, 30, 30))  # the gang's red bands


def page_man(c, rng):
    c.gradient(0, GROUND, DUSK_TOP, DUSK_LOW)
    skyline(c, rng, GROUND, 80, 200, (50, 44, 70), 0.25)
    street(c)
    # A bus stop and an ordinary man with his briefcase.
    c.rect(120, GROUND - 110, 8, 110, (120, 120, 130))
    c.rect(100, GROUND - 130, 120, 22, (200, 60, 60))
    person(c, 320, GROUND + 10, COAT, scale=1.6)
    c.rect(340, GROUND - 40, 30, 22, (110, 70, 40))


def page_power(c, rng):
    c.gradient(0, H, (20, 10, 40), (60, 20, 90))
    skyline(c, rng, H, 60, 160, (30, 20, 50), 0.2)
    # Lightning from a storm and a glow around the man: the powers arrive.
    c.polygon([(300, 0), (340, 0), (310, 90), (350, 90), (290, 200), (305, 110), (270, 110)], (255, 250, 170))
    c.circle(320, 250, 90, (120, 200, 255), 0.25)
    c.circle(320, 250, 60, (170, 230, 255), 0.3)
    person(c, 320, 340, COAT, scale=1.5, arms_up=True)
    for a in range(0, 360, 30):
        r = math.radians(a)
        c.line(320 + math.cos(r) * 70, 250 + math.sin(r) * 70, 320 + math.cos(r) * 120, 250 + math.sin(r) * 120, 3,
               (200, 240, 255), 0.8)


def page_first_flight(c, rng):
    c.gradient(0, H, DAWN_TOP, DAWN_LOW)
    skyline(c, rng, H, 60, 180, (80, 90, 130), 0.1)
    # Roofs below and a wobbly first hop into the air.
    c.rect(0, 300, W, 60, (60, 62, 80))
    person(c, 260, 230, HERO_SUIT, scale=1.2, arms_up=True, cape=HERO_CAPE, legs_apart=True)
    for k in range(4):
        c.circle(200 + k * 20, 300 - k * 18, 4, (255, 255, 255), 0.7)
    c.line(300, 120, 360, 80, 3, (255, 255, 255), 0.8)
    c.line(310, 140, 380, 110, 3, (255, 255, 255), 0.8)


def page_flying(c, rng):
    c.gradient(0, H, (60, 120, 210), (180, 220, 250))
    for _ in range(5):
        x, y = rng.uniform(0, W), rng.uniform(20, 160)
        for k in range(3):
            c.circle(x + k * 26, y + (k % 2) * 6, 22, (250, 250, 255), 0.9)
    skyline(c, rng, H, 40, 110, (90, 100, 140), 0.05)
    speed_lines(c, rng, 120, 420, 150, 230, 18)
    flyer(c, 400, 190, 1.8)


def page_protector(c, rng):
    c.gradient(0, GROUND, NIGHT_TOP, NIGHT_LOW)
    c.circle(110, 70, 30, (240, 236, 210))
    skyline(c, rng, GROUND, 100, 220, (24, 26, 44), 0.45)
    street(c)
    # The hero lands among the gang: the fight for the city begins.
    burst(c, 320, 200, 120, (255, 210, 80), 14, 0.35)
    person(c, 320, GROUND + 20, HERO_SUIT, scale=1.7, cape=HERO_CAPE, legs_apart=True)
    for x, tilt in ((150, -1), (500, 1)):
        person(c, x, GROUND + 16, GANG, scale=0.95)
        c.rect(x - 10, GROUND - 76, 20, 5, (200, 30, 30))
        burst(c, x + tilt * -40, GROUND - 60, 22, (255, 255, 255), 8, 0.9)


PAGES = [page_city, page_man, page_power, page_first_flight, page_flying, page_protector]


def draw(page, seed):
    c = Canvas(W, H)
    page(c, random.Random(seed))
    c.frame(0, 6, PANEL_INK)
    return c.png()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    parser.add_argument("--out", default=os.path.join(root, "content", "comic"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for number, page in enumerate(PAGES, start=1):
        path = os.path.join(args.out, f"page{number}.png")
        with open(path, "wb") as f:
            f.write(draw(page, number * 17))
        print(f"wrote {os.path.normpath(path)}")


if __name__ == "__main__":
    main()
