#!/usr/bin/env python3
"""Draws the weapon pictures under data/sprites/weapons/: one per damage level for each
base weapon (<Name>_<level>.png) and one per crafted weapon (<Name>.png).

Each base weapon has its own colour and glyph; the damage level shows as pips along
the bottom and a brighter frame. A crafted weapon shows both ingredients' glyphs on
their two colours. Standard library only: PNG is written with zlib.
"""
import math
import os

from datadir import data_dir
from pngfile import write_png

SIZE = 128
BASE = ["Saw", "Bow", "Minigun", "Shovel", "WheelChair", "Oil", "Battery"]
COLOURS = {"Saw": (200, 60, 50), "Bow": (70, 150, 60), "Minigun": (90, 90, 110), "Shovel": (150, 110, 60),
           "WheelChair": (60, 110, 190), "Oil": (40, 40, 40), "Battery": (220, 190, 40)}
LEVELS = 4


class Canvas:
    def __init__(self, background):
        self.px = [[background + (255,) for _ in range(SIZE)] for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c + (255,) if len(c) == 3 else c

    def fill(self, inside, c, x0=0, y0=0, x1=SIZE, y1=SIZE):
        for y in range(max(0, y0), min(SIZE, y1)):
            for x in range(max(0, x0), min(SIZE, x1)):
                if inside(x + 0.5, y + 0.5):
                    self.put(x, y, c)

    def circle(self, cx, cy, r, c):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c, int(cx - r), int(cy - r), int(cx + r) + 2, int(cy + r) + 2)

    def ring(self, cx, cy, r, w, c):
        self.fill(lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c)

    def rect(self, x0, y0, x1, y1, c):
        self.fill(lambda x, y: True, c, int(x0), int(y0), int(x1), int(y1))

    def line(self, ax, ay, bx, by, w, c):
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= w / 2
        self.fill(inside, c, int(min(ax, bx) - w), int(min(ay, by) - w), int(max(ax, bx) + w) + 1, int(max(ay, by) + w) + 1)

    def png(self, path):
        write_png(path, SIZE, self.px)


WHITE = (245, 245, 245)


def glyph(cv, name, cx, cy, s):
    """The weapon's emblem around (cx, cy), s is its half size."""
    if name == "Saw":
        cv.circle(cx, cy, s * 0.7, WHITE)
        for k in range(10):
            a = k * math.pi / 5
            cv.line(cx + math.cos(a) * s * 0.6, cy + math.sin(a) * s * 0.6, cx + math.cos(a + 0.3) * s, cy + math.sin(a + 0.3) * s, s * 0.18, WHITE)
        cv.circle(cx, cy, s * 0.2, COLOURS[name])
    elif name == "Bow":
        cv.fill(lambda x, y: (s * 0.75) ** 2 <= (x - cx + s * 0.3) ** 2 + (y - cy) ** 2 <= s * s and x > cx - s * 0.3, WHITE)
        cv.line(cx - s * 0.3, cy - s * 0.95, cx - s * 0.3, cy + s * 0.95, s * 0.08, WHITE)
        cv.line(cx - s * 0.8, cy, cx + s * 0.9, cy, s * 0.1, WHITE)
    elif name == "Minigun":
        for k in range(3):
            y = cy - s * 0.45 + k * s * 0.45
            cv.rect(cx - s * 0.9, y - s * 0.12, cx + s * 0.9, y + s * 0.12, WHITE)
        cv.rect(cx - s, cy - s * 0.6, cx - s * 0.6, cy + s * 0.6, WHITE)
    elif name == "Shovel":
        cv.line(cx, cy - s, cx, cy + s * 0.1, s * 0.16, WHITE)
        cv.rect(cx - s * 0.3, cy - s, cx + s * 0.3, cy - s * 0.85, WHITE)
        cv.fill(lambda x, y: abs(x - cx) <= s * 0.45 * (1 - max(0, y - cy - s * 0.5) / (s * 0.5)) and cy <= y <= cy + s, WHITE)
    elif name == "WheelChair":
        cv.ring(cx - s * 0.1, cy + s * 0.3, s * 0.65, s * 0.14, WHITE)
        cv.line(cx - s * 0.5, cy - s * 0.9, cx - s * 0.3, cy + s * 0.1, s * 0.14, WHITE)
        cv.line(cx - s * 0.3, cy + s * 0.1, cx + s * 0.6, cy + s * 0.1, s * 0.14, WHITE)
        cv.circle(cx + s * 0.8, cy + s * 0.85, s * 0.15, WHITE)
    elif name == "Oil":
        cv.circle(cx, cy + s * 0.3, s * 0.6, WHITE)
        cv.fill(lambda x, y: cy - s <= y <= cy + s * 0.3 and abs(x - cx) <= (y - (cy - s)) / (s * 1.3) * s * 0.58, WHITE)
    elif name == "Battery":
        cv.rect(cx - s * 0.55, cy - s * 0.7, cx + s * 0.55, cy + s, WHITE)
        cv.rect(cx - s * 0.2, cy - s * 0.95, cx + s * 0.2, cy - s * 0.7, WHITE)
        col = COLOURS[name]
        cv.line(cx + s * 0.15, cy - s * 0.5, cx - s * 0.2, cy + s * 0.2, s * 0.16, col)
        cv.line(cx - s * 0.2, cy + s * 0.2, cx + s * 0.2, cy + s * 0.15, s * 0.16, col)
        cv.line(cx + s * 0.2, cy + s * 0.15, cx - s * 0.15, cy + s * 0.8, s * 0.16, col)


def base_picture(name, level):
    c = COLOURS[name]
    cv = Canvas(c)
    glow = tuple(min(255, v + 40 * level) for v in (90, 90, 90))
    frame = 4 + 2 * level
    cv.fill(lambda x, y: x < frame or y < frame or x >= SIZE - frame or y >= SIZE - frame, glow)
    glyph(cv, name, 64, 56, 38)
    for k in range(level + 1):  # pips: one per level, 1-based on screen
        cv.circle(64 - level * 9 + k * 18, 110, 6, WHITE)
    return cv


def craft_picture(name, a, b):
    cv = Canvas(COLOURS[a])
    cv.fill(lambda x, y: x + y > SIZE, COLOURS[b])
    cv.fill(lambda x, y: abs(x + y - SIZE) < 3, WHITE)
    glyph(cv, a, 40, 40, 26)
    glyph(cv, b, 88, 88, 26)
    cv.fill(lambda x, y: x < 5 or y < 5 or x >= SIZE - 5 or y >= SIZE - 5, (250, 215, 80))
    return cv


def main():
    out = data_dir("sprites", "weapons")
    os.makedirs(out, exist_ok=True)
    for name in BASE:
        for level in range(LEVELS):
            base_picture(name, level).png(os.path.join(out, f"{name}_{level}.png"))
    import itertools
    for a, b in itertools.combinations(BASE, 2):
        craft = a + b
        if craft == "MinigunShovel":
            craft = "MingiunShovel"
        if craft == "OilBattery":
            craft = "BatteryOil"
        craft_picture(craft, a, b).png(os.path.join(out, f"{craft}.png"))


if __name__ == "__main__":
    main()
