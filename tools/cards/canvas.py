"""A tiny raster canvas for the card pictures: spans of solid colour, blended
by alpha, drawn at twice the size and halved on the way out so that edges
come out smooth. Plain PNG writing through zlib, no imaging library."""

import math
import struct
import zlib

SUPERSAMPLE = 2


class Canvas:
    def __init__(self, width, height):
        self.w = width * SUPERSAMPLE
        self.h = height * SUPERSAMPLE
        self.out_w = width
        self.out_h = height
        # One bytearray of RGB per row: span fills slice into it.
        self.rows = [bytearray(self.w * 3) for _ in range(self.h)]

    # ---- coordinates are in output pixels; y runs down -------------------

    def _span(self, y, x0, x1, colour, alpha):
        if y < 0 or y >= self.h:
            return
        x0 = max(0, int(round(x0)))
        x1 = min(self.w, int(round(x1)))
        if x1 <= x0:
            return
        row = self.rows[y]
        r, g, b = colour
        if alpha >= 1.0:
            row[x0 * 3:x1 * 3] = bytes((r, g, b)) * (x1 - x0)
            return
        keep = 1.0 - alpha
        for x in range(x0 * 3, x1 * 3, 3):
            row[x] = int(row[x] * keep + r * alpha)
            row[x + 1] = int(row[x + 1] * keep + g * alpha)
            row[x + 2] = int(row[x + 2] * keep + b * alpha)

    def rect(self, x, y, w, h, colour, alpha=1.0):
        s = SUPERSAMPLE
        for yy in range(int(y * s), int((y + h) * s)):
            self._span(yy, x * s, (x + w) * s, colour, alpha)

    def gradient(self, y0, y1, top, bottom):
        """A vertical blend over the full width (skies, water)."""
        s = SUPERSAMPLE
        span = max(1, (y1 - y0) * s)
        for yy in range(int(y0 * s), int(y1 * s)):
            t = (yy - y0 * s) / span
            c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
            self._span(yy, 0, self.w, c, 1.0)

    def circle(self, cx, cy, radius, colour, alpha=1.0):
        s = SUPERSAMPLE
        cx, cy, radius = cx * s, cy * s, radius * s
        for yy in range(int(cy - radius), int(cy + radius) + 1):
            dy = yy + 0.5 - cy
            if abs(dy) > radius:
                continue
            dx = math.sqrt(radius * radius - dy * dy)
            self._span(yy, cx - dx, cx + dx, colour, alpha)

    def polygon(self, points, colour, alpha=1.0):
        """Even-odd scanline fill of a closed polygon."""
        s = SUPERSAMPLE
        pts = [(px * s, py * s) for px, py in points]
        ys = [p[1] for p in pts]
        for yy in range(int(min(ys)), int(max(ys)) + 1):
            yc = yy + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self._span(yy, xs[i], xs[i + 1], colour, alpha)

    def line(self, x0, y0, x1, y1, width, colour, alpha=1.0):
        """A thick segment, as the quad around it."""
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour, alpha)

    def frame(self, inset, width, colour):
        """A border of `width` pixels, `inset` from the edges."""
        w, h = self.out_w, self.out_h
        self.rect(inset, inset, w - 2 * inset, width, colour)
        self.rect(inset, h - inset - width, w - 2 * inset, width, colour)
        self.rect(inset, inset, width, h - 2 * inset, colour)
        self.rect(w - inset - width, inset, width, h - 2 * inset, colour)

    # ---- output -----------------------------------------------------------

    def png(self):
        s = SUPERSAMPLE
        raw = bytearray()
        for oy in range(self.out_h):
            raw.append(0)  # no filter
            rows = self.rows[oy * s:(oy + 1) * s]
            for ox in range(self.out_w):
                acc = [0, 0, 0]
                for row in rows:
                    base = ox * s * 3
                    for k in range(s):
                        acc[0] += row[base + k * 3]
                        acc[1] += row[base + k * 3 + 1]
                        acc[2] += row[base + k * 3 + 2]
                n = s * s
                raw.extend((acc[0] // n, acc[1] // n, acc[2] // n, 255))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.out_w, self.out_h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))
