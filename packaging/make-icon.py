#!/usr/bin/env python3
"""Draws the game's 64x64 icon (a paw on a green disc over a track stripe) as a PNG.

Run it again after changing the drawing: python3 packaging/make-icon.py packaging/menagerie-dash.png
"""
import math
import struct
import sys
import zlib

SIZE = 64


def pixel(x, y):
    cx, cy = x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2
    r = math.hypot(cx, cy)
    if r > 30:
        return (0, 0, 0, 0)
    if r > 27:
        return (34, 90, 40, 255)
    # The paw: one pad and four toes.
    pads = [((0, 7), 10), ((-11, -6), 4.5), ((-4, -13), 4.5), ((4, -13), 4.5), ((11, -6), 4.5)]
    for (px, py), pr in pads:
        if math.hypot(cx - px, (cy - py) * (1.2 if pr > 5 else 1)) < pr:
            return (250, 244, 230, 255)
    if abs(cx + cy * 0.3) < 4 and cy > 17:
        return (240, 190, 60, 255)
    return (70, 160, 80, 255)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "menagerie-dash.png"
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, rows))
