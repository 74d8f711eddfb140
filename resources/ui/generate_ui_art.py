#!/usr/bin/env python3
"""Draws the shared UI art of resources/ui: white shapes (tinted by the images that use them) with
anti-aliased edges, and their 9-slice borders. Run from anywhere; writes next to this file."""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4  # supersampling per axis


def write_png(path, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b, a) bytes."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, coverage, shade=lambda x, y: 1.0):
    """coverage(x, y) -> 0..1 at a point in pixel units (y down); shade(x, y) -> grey level 0..1."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            total = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    total += coverage(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            a = total / (SAMPLES * SAMPLES)
            g = max(0.0, min(1.0, shade(px + 0.5, py + 0.5)))
            v = int(round(255 * g))
            row.append((v, v, v, int(round(255 * a))))
        rows.append(row)
    return rows


def rounded_rect(width, height, radius, inset=0.0):
    def inside(x, y):
        cx = min(max(x, inset + radius), width - inset - radius)
        cy = min(max(y, inset + radius), height - inset - radius)
        return 1.0 if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius else 0.0

    return inside


def soft_rounded_rect(width, height, radius, blur, inset):
    """A blurred rounded rectangle (drop shadows): coverage falls off over `blur` pixels outside."""
    def value(x, y):
        cx = min(max(x, inset + radius), width - inset - radius)
        cy = min(max(y, inset + radius), height - inset - radius)
        d = math.hypot(x - cx, y - cy) - radius
        if d <= 0:
            return 1.0
        t = min(1.0, d / blur)
        return (1 - t) ** 2

    return value


def circle(size, radius):
    c = size / 2
    return lambda x, y: 1.0 if (x - c) ** 2 + (y - c) ** 2 <= radius * radius else 0.0


def ring(size, outer, inner):
    c = size / 2
    return lambda x, y: 1.0 if inner * inner <= (x - c) ** 2 + (y - c) ** 2 <= outer * outer else 0.0


def check_mark(size, thickness):
    points = [(0.22 * size, 0.52 * size), (0.42 * size, 0.72 * size), (0.78 * size, 0.30 * size)]

    def near(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            if math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= thickness / 2:
                return 1.0
        return 0.0

    return near


def save(name, size, pixels, border=None):
    write_png(os.path.join(HERE, name + ".png"), size[0], size[1], pixels)
    meta = os.path.join(HERE, name + ".sprite.json")
    if border:
        with open(meta, "w") as f:
            json.dump({"border": border}, f)
            f.write("\n")
    elif os.path.exists(meta):
        os.remove(meta)


def main():
    save("rounded_panel", (96, 96), render(96, 96, rounded_rect(96, 96, 32)), [36, 36, 36, 36])
    # A button face: lighter at the top so a tint keeps some depth.
    save("rounded_button", (96, 96),
         render(96, 96, rounded_rect(96, 96, 30), lambda x, y: 1.0 - 0.12 * (y / 96)), [34, 34, 34, 34])
    save("pill", (64, 64), render(64, 64, rounded_rect(64, 64, 32)), [32, 32, 32, 32])
    save("shadow", (128, 128), render(128, 128, soft_rounded_rect(128, 128, 28, 24, 24)), [56, 56, 56, 56])
    save("circle", (96, 96), render(96, 96, circle(96, 46)))
    save("ring", (96, 96), render(96, 96, ring(96, 46, 38)))
    save("check", (96, 96), render(96, 96, check_mark(96, 12)))


if __name__ == "__main__":
    main()
