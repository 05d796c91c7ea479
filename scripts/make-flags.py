#!/usr/bin/env python3
"""Draws the country flags under data/resources/Flags/ as <code>_64.png.

Every flag is a 3:2 picture of 64x42 pixels centred on a transparent 64x64 square, so menus
can lay out icons of one size without stretching any flag. The flags are simplified (no
emblems, text or fine detail) and described below as layers painted in order.

Coordinates are fractions of the flag: x across its width, y down its height. Sizes that must
stay round or square (radii, line and cross thicknesses) are fractions of its height.

Layers:
  ("h", [colour, ...], [weight, ...]?)   horizontal stripes, top to bottom
  ("v", [colour, ...], [weight, ...]?)   vertical stripes, hoist to fly
  ("rect", colour, x0, y0, x1, y1)
  ("poly", colour, [(x, y), ...])
  ("circle", colour, cx, cy, r)
  ("half", colour, cx, cy, r, side)      half disc; side is "top" or "bottom"
  ("star", colour, cx, cy, r, points, inner, turn)  turn in degrees, 0 points straight up
  ("line", colour, x0, y0, x1, y1, thickness)
  ("cross", colour, cx, thickness)       Nordic cross centred at cx across, mid height
  ("chequer", [colour, colour], columns, rows)

Run from anywhere: python3 scripts/make-flags.py
"""

import math
import pathlib
import struct
import zlib

SIZE = 64
FLAG_W = 64
FLAG_H = 42
TOP = (SIZE - FLAG_H) // 2
# Sub-samples per pixel along each axis, so diagonal and round edges come out smooth.
SUB = 4

RED = (206, 17, 38)
WHITE = (255, 255, 255)
BLUE = (0, 56, 168)
GREEN = (0, 122, 61)
YELLOW = (252, 209, 22)
BLACK = (0, 0, 0)


def towards(x, y, tx, ty):
    """The turn that points a star at (x, y) straight at (tx, ty), all in flag fractions."""
    return math.degrees(math.atan2((tx - x) * 1.5, -(ty - y)))


def trigram(sx, sy, broken):
    """Three Korean bars on the diagonal towards corner (sx, sy), each -1 or 1.

    Works in units of the flag's height, where the flag is 1.5 wide, so the bars stay square
    to the diagonal; `broken` says which of the three, from the centre outwards, are split.
    """
    diagonal = math.hypot(0.75, 0.5)
    ux, uy = sx * 0.75 / diagonal, sy * 0.5 / diagonal
    px, py = -uy, ux
    cx, cy = 0.75 + ux * 0.43, 0.5 + uy * 0.43
    layers = []
    for i, split in zip((-1, 0, 1), broken):
        ox, oy = cx + ux * i * 0.065, cy + uy * i * 0.065
        pieces = [(-0.125, -0.015), (0.015, 0.125)] if split else [(-0.125, 0.125)]
        for a, b in pieces:
            layers.append(("line", BLACK, (ox + px * a) / 1.5, oy + py * a,
                           (ox + px * b) / 1.5, oy + py * b, 0.042))
    return layers


FLAGS = {
    "za": [  # South Africa
        ("h", [RED, BLUE]),
        ("line", WHITE, 0.0, 0.0, 0.4, 0.5, 0.34),
        ("line", WHITE, 0.0, 1.0, 0.4, 0.5, 0.34),
        ("rect", WHITE, 0.4, 0.333, 1.0, 0.667),
        ("line", GREEN, 0.0, 0.0, 0.4, 0.5, 0.2),
        ("line", GREEN, 0.0, 1.0, 0.4, 0.5, 0.2),
        ("rect", GREEN, 0.4, 0.4, 1.0, 0.6),
        ("poly", (255, 182, 18), [(0.0, 0.15), (0.3, 0.5), (0.0, 0.85)]),
        ("poly", BLACK, [(0.0, 0.25), (0.22, 0.5), (0.0, 0.75)]),
    ],
    "sa": [  # Saudi Arabia: the inscription is hinted by a band above the sword
        ("rect", (0, 108, 53), 0.0, 0.0, 1.0, 1.0),
        ("rect", WHITE, 0.25, 0.3, 0.75, 0.5),
        ("rect", (0, 108, 53), 0.28, 0.36, 0.72, 0.44),
        ("line", WHITE, 0.25, 0.68, 0.72, 0.68, 0.05),
        ("poly", WHITE, [(0.72, 0.62), (0.8, 0.68), (0.72, 0.74)]),
    ],
    "us": [  # United States
        ("h", [RED, WHITE] * 6 + [RED]),
        ("rect", (10, 49, 97), 0.0, 0.0, 0.4, 7 / 13),
    ] + [
        ("circle", WHITE, 0.04 + col * 0.08, 0.06 + row * 0.105, 0.025)
        for row in range(5) for col in range(5)
    ],
    "by": [  # Belarus
        ("h", [(200, 49, 62), (0, 153, 40)], [2, 1]),
        ("rect", WHITE, 0.0, 0.0, 0.11, 1.0),
    ] + [
        ("poly", (200, 49, 62),
         [(0.055, y - 0.07), (0.095, y), (0.055, y + 0.07), (0.015, y)])
        for y in (0.1, 0.3, 0.5, 0.7, 0.9)
    ],
    "bj": [  # Benin
        ("h", [YELLOW, (232, 17, 45)]),
        ("rect", (0, 135, 81), 0.0, 0.0, 0.4, 1.0),
    ],
    "es": [  # Spain, with its coat of arms reduced to a shield
        ("h", [(170, 21, 27), (241, 191, 0), (170, 21, 27)], [1, 2, 1]),
        ("rect", (170, 21, 27), 0.22, 0.36, 0.34, 0.62),
        ("rect", (241, 191, 0), 0.25, 0.4, 0.31, 0.56),
    ],
    "cn": [  # China
        ("rect", (238, 28, 37), 0.0, 0.0, 1.0, 1.0),
        ("star", (255, 255, 0), 0.167, 0.25, 0.15, 5, 0.38, 0),
    ] + [
        ("star", (255, 255, 0), x, y, 0.05, 5, 0.38, towards(x, y, 0.167, 0.25))
        for x, y in ((0.333, 0.1), (0.4, 0.2), (0.4, 0.35), (0.333, 0.45))
    ],
    "hk": [  # Hong Kong: the bauhinia as five petals round a red heart
        ("rect", (222, 41, 16), 0.0, 0.0, 1.0, 1.0),
    ] + [
        ("circle", WHITE,
         0.5 + 0.14 / 1.5 * math.sin(math.radians(a)),
         0.5 - 0.14 * math.cos(math.radians(a)), 0.12)
        for a in range(0, 360, 72)
    ] + [
        ("circle", (222, 41, 16), 0.5, 0.5, 0.05),
    ],
    "dk": [  # Denmark
        ("rect", (200, 16, 46), 0.0, 0.0, 1.0, 1.0),
        ("cross", WHITE, 0.375, 0.14),
    ],
    "be": [  # Belgium
        ("v", [BLACK, (253, 218, 36), (239, 51, 64)]),
    ],
    "ee": [  # Estonia
        ("h", [(0, 114, 206), BLACK, WHITE]),
    ],
    # Not a country: the chequered flag of the race itself, for drivers without a nation.
    "fu": [
        ("chequer", [BLACK, WHITE], 6, 4),
    ],
    "fi": [  # Finland
        ("rect", WHITE, 0.0, 0.0, 1.0, 1.0),
        ("cross", (0, 47, 108), 0.36, 0.27),
    ],
    "fr": [  # France
        ("v", [(0, 35, 149), WHITE, (237, 41, 57)]),
    ],
    "de": [  # Germany
        ("h", [BLACK, (221, 0, 0), (255, 206, 0)]),
    ],
    "il": [  # Israel: the star of David as a filled star with a hollowed centre
        ("rect", WHITE, 0.0, 0.0, 1.0, 1.0),
        ("rect", (0, 56, 184), 0.0, 0.1, 1.0, 0.25),
        ("rect", (0, 56, 184), 0.0, 0.75, 1.0, 0.9),
        ("star", (0, 56, 184), 0.5, 0.5, 0.2, 6, 0.58, 0),
        ("star", WHITE, 0.5, 0.5, 0.13, 6, 0.58, 0),
    ],
    "hu": [  # Hungary
        ("h", [(206, 41, 57), WHITE, (71, 112, 80)]),
    ],
    "is": [  # Iceland
        ("rect", (2, 82, 156), 0.0, 0.0, 1.0, 1.0),
        ("cross", WHITE, 0.36, 0.24),
        ("cross", (220, 30, 53), 0.36, 0.12),
    ],
    "id": [  # Indonesia
        ("h", [RED, WHITE]),
    ],
    "it": [  # Italy
        ("v", [(0, 146, 70), WHITE, (206, 43, 55)]),
    ],
    "jp": [  # Japan
        ("rect", WHITE, 0.0, 0.0, 1.0, 1.0),
        ("circle", (188, 0, 45), 0.5, 0.5, 0.3),
    ],
    "kr": [  # South Korea
        ("rect", WHITE, 0.0, 0.0, 1.0, 1.0),
        ("half", (205, 46, 58), 0.5, 0.5, 0.25, "top"),
        ("half", (0, 71, 160), 0.5, 0.5, 0.25, "bottom"),
        ("circle", (205, 46, 58), 0.5 - 0.125 / 1.5, 0.5, 0.125),
        ("circle", (0, 71, 160), 0.5 + 0.125 / 1.5, 0.5, 0.125),
    ] + trigram(-1, -1, (False, False, False))
      + trigram(1, 1, (True, True, True))
      + trigram(1, -1, (True, False, True))
      + trigram(-1, 1, (False, True, False)),
    "lv": [  # Latvia
        ("h", [(158, 48, 57), WHITE, (158, 48, 57)], [2, 1, 2]),
    ],
    "lt": [  # Lithuania
        ("h", [(253, 185, 19), (0, 106, 68), (193, 39, 45)]),
    ],
    "no": [  # Norway
        ("rect", (186, 12, 47), 0.0, 0.0, 1.0, 1.0),
        ("cross", WHITE, 0.34, 0.25),
        ("cross", (0, 32, 91), 0.34, 0.125),
    ],
    "pl": [  # Poland
        ("h", [WHITE, (220, 20, 60)]),
    ],
    "pt": [  # Portugal: the armillary sphere and shield reduced to rings
        ("v", [(0, 102, 0), (255, 0, 0)], [2, 3]),
        ("circle", (255, 204, 0), 0.4, 0.5, 0.25),
        ("circle", (255, 0, 0), 0.4, 0.5, 0.16),
        ("rect", WHITE, 0.4 - 0.08 / 1.5, 0.4, 0.4 + 0.08 / 1.5, 0.6),
        ("rect", (0, 56, 168), 0.4 - 0.04 / 1.5, 0.45, 0.4 + 0.04 / 1.5, 0.55),
    ],
    "ro": [  # Romania
        ("v", [(0, 43, 127), (252, 209, 22), (206, 17, 38)]),
    ],
    "ru": [  # Russia
        ("h", [WHITE, (0, 57, 166), (213, 43, 30)]),
    ],
    "sp": [  # Spain, the plain civil flag
        ("h", [(170, 21, 27), (241, 191, 0), (170, 21, 27)], [1, 2, 1]),
    ],
    "sk": [  # Slovakia: white-edged red shield, double cross over blue hills
        ("h", [WHITE, (11, 78, 162), (238, 28, 37)]),
        ("poly", WHITE, [(0.16, 0.2), (0.44, 0.2), (0.44, 0.62), (0.3, 0.82), (0.16, 0.62)]),
        ("poly", (238, 28, 37), [(0.18, 0.24), (0.42, 0.24), (0.42, 0.6), (0.3, 0.77),
                                 (0.18, 0.6)]),
        ("poly", (11, 78, 162), [(0.18, 0.6), (0.24, 0.56), (0.3, 0.6), (0.36, 0.56),
                                 (0.42, 0.6), (0.3, 0.77)]),
        ("line", WHITE, 0.3, 0.3, 0.3, 0.58, 0.05),
        ("line", WHITE, 0.25, 0.37, 0.35, 0.37, 0.05),
        ("line", WHITE, 0.23, 0.47, 0.37, 0.47, 0.05),
    ],
    "si": [  # Slovenia: red-edged blue shield with a white peak, up at the hoist
        ("h", [WHITE, (0, 93, 164), (237, 28, 36)]),
        ("poly", (237, 28, 36), [(0.2, 0.14), (0.38, 0.14), (0.38, 0.42), (0.29, 0.56),
                                 (0.2, 0.42)]),
        ("poly", (0, 93, 164), [(0.215, 0.17), (0.365, 0.17), (0.365, 0.41), (0.29, 0.52),
                                (0.215, 0.41)]),
        ("poly", WHITE, [(0.215, 0.41), (0.26, 0.3), (0.29, 0.36), (0.32, 0.3), (0.365, 0.41),
                         (0.29, 0.52)]),
    ],
    "se": [  # Sweden
        ("rect", (0, 106, 167), 0.0, 0.0, 1.0, 1.0),
        ("cross", (254, 204, 0), 0.36, 0.2),
    ],
    "th": [  # Thailand
        ("h", [(165, 25, 49), WHITE, (45, 42, 74), WHITE, (165, 25, 49)], [1, 1, 2, 1, 1]),
    ],
    "tr": [  # Turkey
        ("rect", (227, 10, 23), 0.0, 0.0, 1.0, 1.0),
        ("circle", WHITE, 0.333, 0.5, 0.25),
        ("circle", (227, 10, 23), 0.375, 0.5, 0.2),
        ("star", WHITE, 0.57, 0.5, 0.125, 5, 0.38, -90),
    ],
    "ua": [  # Ukraine
        ("h", [(0, 87, 183), (255, 215, 0)]),
    ],
    "vn": [  # Vietnam
        ("rect", (218, 37, 29), 0.0, 0.0, 1.0, 1.0),
        ("star", (255, 255, 0), 0.5, 0.5, 0.3, 5, 0.38, 0),
    ],
}


def stripes(weights, count):
    weights = weights or [1] * count
    edges, total, run = [0.0], sum(weights), 0
    for w in weights:
        run += w
        edges.append(run / total)
    return edges


def inside_poly(x, y, points):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def star_points(cx, cy, r, points, inner, turn):
    out = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        out.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    return out


def segment_distance(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))


def shape_test(layer, w, h):
    """Returns (colour of each cell, test(px, py)) for a layer in sample-grid pixels."""
    kind = layer[0]
    if kind in ("h", "v"):
        colours = layer[1]
        edges = stripes(layer[2] if len(layer) > 2 else None, len(colours))
        span = h if kind == "h" else w

        def pick(px, py):
            t = (py if kind == "h" else px) / span
            for i in range(len(colours)):
                if t < edges[i + 1]:
                    return colours[i]
            return colours[-1]
        return pick
    if kind == "chequer":
        colours, cols, rows = layer[1], layer[2], layer[3]
        return lambda px, py: colours[(int(px / w * cols) + int(py / h * rows)) % 2]

    colour = layer[1]
    if kind == "rect":
        x0, y0, x1, y1 = layer[2] * w, layer[3] * h, layer[4] * w, layer[5] * h
        test = lambda px, py: x0 <= px < x1 and y0 <= py < y1
    elif kind in ("poly", "star"):
        pts = layer[2] if kind == "poly" else star_points(
            layer[2] * w, layer[3] * h, layer[4] * h, layer[5], layer[6], layer[7])
        if kind == "poly":
            pts = [(x * w, y * h) for x, y in pts]
        test = lambda px, py: inside_poly(px, py, pts)
    elif kind in ("circle", "half"):
        cx, cy, r = layer[2] * w, layer[3] * h, layer[4] * h
        side = layer[5] if kind == "half" else None
        test = lambda px, py: ((px - cx) ** 2 + (py - cy) ** 2 <= r * r
                               and (side is None or (py < cy) == (side == "top")))
    elif kind == "line":
        x0, y0, x1, y1 = layer[2] * w, layer[3] * h, layer[4] * w, layer[5] * h
        half = layer[6] * h / 2
        test = lambda px, py: segment_distance(px, py, x0, y0, x1, y1) <= half
    elif kind == "cross":
        cx, half = layer[2] * w, layer[3] * h / 2
        test = lambda px, py: abs(px - cx) <= half or abs(py - h / 2) <= half
    else:
        raise ValueError(f"unknown layer {kind!r}")
    return lambda px, py: colour if test(px, py) else None


def render(layers):
    w, h = FLAG_W * SUB, FLAG_H * SUB
    grid = [[WHITE] * w for _ in range(h)]
    for layer in layers:
        paint = shape_test(layer, w, h)
        for y in range(h):
            row = grid[y]
            for x in range(w):
                colour = paint(x + 0.5, y + 0.5)
                if colour is not None:
                    row[x] = colour
    pixels = bytearray(SIZE * SIZE * 4)
    for y in range(FLAG_H):
        for x in range(FLAG_W):
            total = [0, 0, 0]
            for sy in range(SUB):
                for colour in grid[y * SUB + sy][x * SUB:(x + 1) * SUB]:
                    for c in range(3):
                        total[c] += colour[c]
            at = ((TOP + y) * SIZE + x) * 4
            pixels[at:at + 4] = bytes([round(t / (SUB * SUB)) for t in total] + [255])
    return pixels


def png(width, height, rgba):
    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    stride = width * 4
    raw = b"".join(b"\x00" + bytes(rgba[y * stride:(y + 1) * stride]) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "data" / "resources" / "Flags"
    out.mkdir(parents=True, exist_ok=True)
    for code, layers in FLAGS.items():
        (out / f"{code}_64.png").write_bytes(png(SIZE, SIZE, render(layers)))
    print(f"wrote {len(FLAGS)} flags to {out}")


if __name__ == "__main__":
    main()
