#!/usr/bin/env python3
"""Writes the UI toolkit's basic sprites into content/ui/ (committed output).

Plain shapes in white, so a widget's colour tints them: a solid square,
rounded panels and buttons, a round knob, a check mark, a filled and an
empty star, and the open and locked tiles of the level grid. The rounded ones
get a "<name>.meta.json" record with their border (left, bottom, right,
top in pixels): a sliced image keeps those corners round at any size.
Run from the repository root: python3 tools/ui/make_ui_sprites.py
"""
import json
import math
import os
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x + 0.5, y + 0.5))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_border(path, radius):
    """The corners of a rounded shape end where its radius does."""
    with open(path, "w") as f:
        json.dump({"border": [radius, radius, radius, radius]}, f)
        f.write("\n")


def coverage(distance):
    """Alpha for a pixel `distance` pixels inside (positive) a shape's edge."""
    return max(0.0, min(1.0, distance + 0.5))


def white(alpha):
    return (255, 255, 255, int(round(alpha * 255)))


def rounded(width, height, radius):
    def pixel(x, y):
        dx = max(radius - x, x - (width - radius), 0.0)
        dy = max(radius - y, y - (height - radius), 0.0)
        return white(coverage(radius - math.hypot(dx, dy)))
    return pixel


def circle(size):
    r = size / 2.0
    return lambda x, y: white(coverage(r - 1.0 - math.hypot(x - r, y - r)))


def check_mark(size):
    # Two strokes: down-right from the left, then up to the top right.
    a, b, c = (size * 0.2, size * 0.5), (size * 0.42, size * 0.72), (size * 0.82, size * 0.28)
    half = size * 0.08
    def pixel(x, y):
        d = min(segment_distance((x, y), a, b), segment_distance((x, y), b, c))
        return white(coverage(half - d))
    return pixel


def segment_distance(p, s, e):
    vx, vy = e[0] - s[0], e[1] - s[1]
    t = max(0.0, min(1.0, ((p[0] - s[0]) * vx + (p[1] - s[1]) * vy) / (vx * vx + vy * vy)))
    return math.hypot(p[0] - s[0] - t * vx, p[1] - s[1] - t * vy)


def star_outline(size):
    """The ten corners of a five-pointed star, one point straight up."""
    c, outer, inner = size / 2.0, size * 0.48, size * 0.2
    corners = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / 5
        corners.append((c + r * math.cos(a), c - r * math.sin(a)))
    return corners


def inside(point, polygon):
    x, y = point
    result = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def signed_distance(point, polygon):
    """Positive inside the polygon, negative outside."""
    d = min(segment_distance(point, a, b) for a, b in zip(polygon, polygon[1:] + polygon[:1]))
    return d if inside(point, polygon) else -d


def star(size, ring=None):
    """A filled star, or with `ring` only a band that wide along its edge:
    the empty star keeps the shape so a row of stars reads as "2 of 3"."""
    corners = star_outline(size)
    def pixel(x, y):
        d = signed_distance((x, y), corners)
        return white(coverage(d) if ring is None else coverage(min(d, ring - d)))
    return pixel


def shaded(value, alpha):
    v = int(round(value * 255))
    return (v, v, v, int(round(alpha * 255)))


def locked_tile(size, radius):
    """A dimmed rounded tile with a dark padlock on it: a body and a half-ring
    shackle over it. Grey, not transparent, so the tile's tint shows through
    darker than on an open tile."""
    tile = rounded(size, size, radius)
    c = size / 2.0
    left, top, right, bottom = c - size * 0.2, c - size * 0.02, c + size * 0.2, c + size * 0.3
    shackle_radius, shackle_half_width = size * 0.13, size * 0.045
    def pixel(x, y):
        dx, dy = max(left - x, x - right, 0.0), max(top - y, y - bottom, 0.0)
        depth = min(x - left, right - x, y - top, bottom - y) if dx == dy == 0.0 else -math.hypot(dx, dy)
        lock = coverage(depth)
        if y < top:
            ring = abs(math.hypot(x - c, y - top) - shackle_radius)
            lock = max(lock, coverage(shackle_half_width - ring))
        return shaded(0.6 - 0.4 * lock, tile(x, y)[3] / 255.0)
    return pixel


def main():
    out = os.path.join("content", "ui")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "White.png"), 8, 8, lambda x, y: white(1.0))
    for name, width, height, radius in (("Panel", 64, 64, 12), ("Button", 128, 48, 16)):
        write_png(os.path.join(out, name + ".png"), width, height, rounded(width, height, radius))
        write_border(os.path.join(out, name + ".meta.json"), radius)
    write_png(os.path.join(out, "Knob.png"), 32, 32, circle(32))
    write_png(os.path.join(out, "Checkmark.png"), 32, 32, check_mark(32))
    write_png(os.path.join(out, "Star.png"), 64, 64, star(64))
    write_png(os.path.join(out, "StarEmpty.png"), 64, 64, star(64, ring=4.0))
    write_png(os.path.join(out, "LevelOpen.png"), 128, 128, rounded(128, 128, 20))
    write_png(os.path.join(out, "LevelLocked.png"), 128, 128, locked_tile(128, 20))


if __name__ == "__main__":
    main()
