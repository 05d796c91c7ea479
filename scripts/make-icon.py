#!/usr/bin/env python3
"""Draws the game's 256 x 256 icon, packaging/tarvelo.png: a red car on a sunset tile.

Pure standard library (zlib), so it runs anywhere: python3 scripts/make-icon.py
"""
import math
import struct
import zlib
from pathlib import Path

SIZE = 256


def inside_round_rect(x, y, margin=8, radius=44):
    lo, hi = margin + radius, SIZE - 1 - margin - radius
    cx, cy = min(max(x, lo), hi), min(max(y, lo), hi)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def pixel(x, y):
    if not inside_round_rect(x, y):
        return (0, 0, 0, 0)
    t = y / SIZE
    r, g, b = 40 + 200 * t, 60 + 90 * t, 150 - 60 * t  # dusk sky fading to orange
    if y > 180:
        r, g, b = 70, 70, 78  # road
        if 210 < y < 216 and (x // 24) % 2 == 0:
            r, g, b = 240, 230, 200
    if (x - 185) ** 2 + (y - 70) ** 2 < 22 ** 2:
        r, g, b = 255, 215, 120  # sun
    body = 40 <= x <= 216 and 128 <= y <= 176
    cabin = 84 <= x <= 172 and 96 <= y <= 130 and abs(x - 128) <= 44 - (130 - y) * 0.4
    if body or cabin:
        r, g, b = 205, 30, 28
    if cabin and 100 <= y <= 126 and abs(x - 128) <= 38 - (130 - y) * 0.4 and abs(x - 128) > 3:
        r, g, b = 40, 55, 75  # windows
    if 200 <= x <= 214 and 136 <= y <= 146:
        r, g, b = 255, 245, 200  # headlight
    for wx in (80, 176):
        d = math.hypot(x - wx, y - 176)
        if d < 22:
            r, g, b = (190, 192, 200) if d < 9 else (25, 25, 28)
    return (int(r), int(g), int(b), 255)


def png(pixels):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


out = Path(__file__).resolve().parent.parent / "packaging" / "tarvelo.png"
out.write_bytes(png([[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]))
print(out)
