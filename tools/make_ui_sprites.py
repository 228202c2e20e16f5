#!/usr/bin/env python3
"""Draws the pictures of the UI under data/sprites/ui/: the hand and the four-way arrows
of the drag hint, the coin of the money counter, the empty weapon slot of the craft
screen (a frame with a plus, for a slot or preview without a weapon), and the eight
arrows of the off-screen markers (marker_0 points right, each next one an eighth of a
turn counter-clockwise).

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


def ring(cx, cy, r_outer, r_inner):
    return lambda x, y: r_inner * r_inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r_outer * r_outer


def arrows():
    # The stick moves the character every way: a ring with an arrowhead at each of the four
    # points, around the spot where the hand touches down.
    size = 128
    white = (255, 255, 255)
    c = 64
    return size, render(size, [
        (ring(c, c, 46, 37), white),
        (triangle((c, 2), (c - 18, 26), (c + 18, 26)), white),
        (triangle((c, 126), (c - 18, 102), (c + 18, 102)), white),
        (triangle((2, c), (26, c - 18), (26, c + 18)), white),
        (triangle((126, c), (102, c - 18), (102, c + 18)), white),
    ])


def marker(direction):
    # A round badge with a pointed tip toward its target; drawn white and tinted in play.
    size = 64
    c = 32.0
    angle = direction * math.pi / 4
    ux, uy = math.cos(angle), -math.sin(angle)  # picture rows run downwards
    vx, vy = -uy, ux
    tip = (c + ux * 31, c + uy * 31)
    left = (c + ux * 12 + vx * 14, c + uy * 12 + vy * 14)
    right = (c + ux * 12 - vx * 14, c + uy * 12 - vy * 14)
    return size, render(size, [
        (union(disc(c - ux * 4, c - uy * 4, 22), triangle(tip, left, right)), (255, 255, 255)),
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
    for direction in range(8):
        size, pixels = marker(direction)
        write_png(os.path.join(out, f"marker_{direction}.png"), size, pixels)


if __name__ == "__main__":
    main()
