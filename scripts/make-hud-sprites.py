#!/usr/bin/env python3
"""Draws the in-level HUD's pictures under data/resources/Hud/ as 128x128 PNGs.

Each picture is a list of shapes painted in order, with 4x4 supersampling for smooth edges.
Coordinates are fractions of the picture, x to the right and y down. The pictures are white
where the scene tints them (circle, ring, arrows, pointer, wheel) and coloured where they keep
their own colour (coin, stars, heart).

Run from anywhere: python3 scripts/make-hud-sprites.py
"""

import math
import pathlib
import struct
import zlib

SIZE = 128
SAMPLES = 4
WHITE = (255, 255, 255)
GOLD = (250, 196, 40)
DARK_GOLD = (196, 130, 20)
GREY = (90, 96, 110)
RED = (226, 58, 70)
BLUE = (56, 118, 220)
GREEN = (52, 176, 92)


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def polygon(points):
    def inside(x, y):
        hit = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def star(cx, cy, r, inner):
    points = []
    for i in range(10):
        a = math.pi * i / 5 - math.pi / 2
        k = r if i % 2 == 0 else r * inner
        points.append((cx + k * math.cos(a), cy + k * math.sin(a)))
    return polygon(points)


def bar(x0, y0, x1, y1, thickness):
    length = math.hypot(x1 - x0, y1 - y0)
    def inside(x, y):
        t = ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / (length * length)
        t = max(0.0, min(1.0, t))
        return math.hypot(x - (x0 + t * (x1 - x0)), y - (y0 + t * (y1 - y0))) <= thickness / 2
    return inside


def box(x0, y0, x1, y1):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def outline(x0, y0, x1, y1, t):
    outer, inner = box(x0, y0, x1, y1), box(x0 + t, y0 + t, x1 - t, y1 - t)
    return lambda x, y: outer(x, y) and not inner(x, y)


def rounded(x0, y0, x1, y1, r):
    core = box(x0 + r, y0, x1 - r, y1), box(x0, y0 + r, x1, y1 - r)
    corners = [disc(x, y, r) for x in (x0 + r, x1 - r) for y in (y0 + r, y1 - r)]
    return lambda x, y: any(s(x, y) for s in core + tuple(corners))


def padlock():
    shackle = ring(0.5, 0.4, 0.15, 0.24)
    upper = lambda x, y: y < 0.45
    body = box(0.22, 0.45, 0.78, 0.88)
    return lambda x, y: (shackle(x, y) and upper(x, y)) or body(x, y)


def car_side():
    shell = polygon([(0.06, 0.62), (0.1, 0.48), (0.3, 0.44), (0.42, 0.3), (0.7, 0.3),
                     (0.82, 0.44), (0.94, 0.48), (0.96, 0.64), (0.06, 0.66)])
    wheels = disc(0.27, 0.68, 0.11), disc(0.75, 0.68, 0.11)
    return lambda x, y: shell(x, y) or any(w(x, y) for w in wheels)


def gear():
    teeth = [bar(0.5, 0.5, 0.5 + 0.44 * math.cos(a), 0.5 + 0.44 * math.sin(a), 0.14)
             for a in (math.pi * k / 4 for k in range(8))]
    hub, hole = disc(0.5, 0.5, 0.32), disc(0.5, 0.5, 0.13)
    return lambda x, y: (hub(x, y) or any(t(x, y) for t in teeth)) and not hole(x, y)


def heart():
    lobe_l, lobe_r = disc(0.32, 0.36, 0.2), disc(0.68, 0.36, 0.2)
    tip = polygon([(0.14, 0.44), (0.86, 0.44), (0.5, 0.88)])
    return lambda x, y: lobe_l(x, y) or lobe_r(x, y) or tip(x, y)


def spokes():
    arms = [bar(0.5, 0.5, 0.5 + 0.4 * math.cos(a), 0.5 + 0.4 * math.sin(a), 0.1)
            for a in (math.pi / 2, math.pi * 7 / 6, math.pi * 11 / 6)]
    return lambda x, y: any(arm(x, y) for arm in arms)


def calendar():
    frame = outline(0.12, 0.2, 0.88, 0.88, 0.07)
    header = box(0.12, 0.2, 0.88, 0.38)
    hooks = bar(0.33, 0.1, 0.33, 0.26, 0.08), bar(0.67, 0.1, 0.67, 0.26, 0.08)
    days = [box(x, y, x + 0.12, y + 0.1) for x in (0.24, 0.44, 0.64) for y in (0.48, 0.66)]
    return lambda x, y: frame(x, y) or header(x, y) or any(s(x, y) for s in hooks + tuple(days))


def tick(thickness):
    arms = bar(0.28, 0.52, 0.44, 0.68, thickness), bar(0.44, 0.68, 0.74, 0.34, thickness)
    return lambda x, y: any(arm(x, y) for arm in arms)


PICTURES = {
    "circle": [(WHITE, disc(0.5, 0.5, 0.48))],
    "ring": [(WHITE, ring(0.5, 0.5, 0.4, 0.48))],
    "coin": [(DARK_GOLD, disc(0.5, 0.5, 0.46)), (GOLD, disc(0.5, 0.5, 0.38)),
             (DARK_GOLD, star(0.5, 0.5, 0.24, 0.45))],
    "star_on": [(GOLD, star(0.5, 0.53, 0.46, 0.42))],
    "star_off": [(GREY, star(0.5, 0.53, 0.46, 0.42))],
    "heart": [(RED, heart())],
    "wheel": [(WHITE, ring(0.5, 0.5, 0.36, 0.47)), (WHITE, disc(0.5, 0.5, 0.12)),
              (WHITE, spokes())],
    "arrow_left": [(WHITE, polygon([(0.2, 0.5), (0.75, 0.15), (0.75, 0.85)]))],
    "arrow_right": [(WHITE, polygon([(0.8, 0.5), (0.25, 0.15), (0.25, 0.85)]))],
    "pointer": [(WHITE, polygon([(0.5, 0.95), (0.12, 0.5), (0.34, 0.5), (0.34, 0.05),
                                 (0.66, 0.05), (0.66, 0.5), (0.88, 0.5)]))],
    "lock": [(WHITE, padlock()), (GREY, disc(0.5, 0.63, 0.06))],
    "car": [(WHITE, car_side())],
    "play": [(WHITE, disc(0.5, 0.5, 0.46)), (GREY, polygon([(0.4, 0.3), (0.72, 0.5), (0.4, 0.7)]))],
    "frame": [(WHITE, outline(0.03, 0.03, 0.97, 0.97, 0.07))],
    "check": [(WHITE, bar(0.2, 0.52, 0.42, 0.74, 0.13)), (WHITE, bar(0.42, 0.74, 0.82, 0.28, 0.13))],
    "gear": [(WHITE, gear())],
    "calendar": [(WHITE, calendar())],
    "target": [(WHITE, ring(0.5, 0.5, 0.34, 0.46)), (WHITE, ring(0.5, 0.5, 0.14, 0.25)),
               (WHITE, disc(0.5, 0.5, 0.06))],
    "gift": [(RED, box(0.16, 0.44, 0.84, 0.9)), (RED, box(0.1, 0.3, 0.9, 0.44)),
             (GOLD, box(0.44, 0.3, 0.56, 0.9)), (GOLD, ring(0.38, 0.22, 0.04, 0.1)),
             (GOLD, ring(0.62, 0.22, 0.04, 0.1))],
    "done": [(GREEN, disc(0.5, 0.5, 0.46)), (WHITE, tick(0.1))],
    "pending": [(GREY, ring(0.5, 0.5, 0.36, 0.46))],
    "cell": [(BLUE, rounded(0.02, 0.02, 0.98, 0.98, 0.12))],
    "cell_locked": [(GREY, rounded(0.02, 0.02, 0.98, 0.98, 0.12))],
    # The race's start lights: dark, then red one by one, then all green.
    "light_off": [(GREY, disc(0.5, 0.5, 0.46)), ((50, 54, 62), disc(0.5, 0.5, 0.36))],
    "light_red": [(GREY, disc(0.5, 0.5, 0.46)), (RED, disc(0.5, 0.5, 0.36))],
    "light_green": [(GREY, disc(0.5, 0.5, 0.46)), (GREEN, disc(0.5, 0.5, 0.36))],
    "crack": [(WHITE, bar(0.5, 0.45, x, y, 0.012)) for x, y in
              ((0.05, 0.1), (0.95, 0.2), (0.1, 0.9), (0.85, 0.95), (0.0, 0.55), (1.0, 0.6))]
             + [(WHITE, ring(0.5, 0.45, 0.06, 0.075))],
}


def paint(shapes):
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    colour = None
                    for c, inside in shapes:
                        if inside(x, y):
                            colour = c
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SAMPLES * SAMPLES
            row += bytes([round(r / a) if a else 0, round(g / a) if a else 0,
                          round(b / a) if a else 0, round(255 * a / n)])
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "data" / "resources" / "Hud"
    out.mkdir(parents=True, exist_ok=True)
    for name, shapes in PICTURES.items():
        (out / (name + ".png")).write_bytes(png(paint(shapes)))


if __name__ == "__main__":
    main()
