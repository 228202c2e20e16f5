#!/usr/bin/env python3
"""Draws the pictures of the UI under data/sprites/ui/: the hand and the sideways arrows
of the drag hint, the coin of the money counter, and the empty weapon slot of the craft
screen (a frame with a plus, for a slot or preview without a weapon).

Shapes are tested per pixel at 4x4 samples, so edges come out smooth on a transparent
background. Standard library only: PNG is written with zlib.
"""
import math
import os

from datadir import data_dir
from pngfile import write_png

SAMPLES = 4


def render(size, layers):
    """layers: (inside(x, y) -> bool, (r, g, b)) painted in order, later ones on top."""
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = None
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SAMPLES * SAMPLES
            row.append((int(r / a) if a else 0, int(g / a) if a else 0, int(b / a) if a else 0, int(255 * a / n)))
        pixels.append(row)
    return pixels


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def capsule(ax, ay, bx, by, w):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= w / 2
    return inside


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def hand_shape(g):
    # A hand pointing up: the index finger raised, the other fingers curled into the palm.
    # g widens every part, which draws the outline.
    return union(
        capsule(60, 22, 60, 78, 22 + 2 * g),                   # index finger
        rounded_rect(44 - g, 62 - g, 104 + g, 116 + g, 16 + g),  # palm and curled fingers
        capsule(44, 90, 28, 72, 18 + 2 * g),                   # thumb
    )


def hand():
    size = 128
    outline = (40, 40, 50)
    skin = (255, 255, 255)
    knuckle = (205, 210, 220)
    return size, render(size, [
        (hand_shape(5), outline),
        (hand_shape(0), skin),
        (capsule(74, 80, 74, 96, 3), knuckle),
        (capsule(88, 80, 88, 96, 3), knuckle),
    ])


def arrows():
    size = 128
    white = (255, 255, 255)
    return size, render(size, [
        (capsule(30, 64, 98, 64, 12), white),
        (triangle((6, 64), (34, 42), (34, 86)), white),
        (triangle((122, 64), (94, 42), (94, 86)), white),
    ])


def coin():
    size = 128
    return size, render(size, [
        (disc(64, 64, 60), (170, 115, 20)),
        (disc(64, 64, 54), (250, 195, 45)),
        (disc(64, 64, 40), (230, 165, 30)),
        (rounded_rect(56, 40, 72, 88, 7), (255, 225, 110)),
    ])


def empty_slot():
    size = 128
    frame = (150, 160, 185)
    return size, render(size, [
        (rounded_rect(8, 8, 120, 120, 18), frame),
        (rounded_rect(16, 16, 112, 112, 12), (40, 46, 66)),
        (union(capsule(64, 40, 64, 88, 12), capsule(40, 64, 88, 64, 12)), frame),
    ])


def main():
    out = data_dir("sprites", "ui")
    os.makedirs(out, exist_ok=True)
    for name, make in (("hand", hand), ("arrows", arrows), ("coin", coin), ("empty_slot", empty_slot)):
        size, pixels = make()
        write_png(os.path.join(out, name + ".png"), size, pixels)


if __name__ == "__main__":
    main()
