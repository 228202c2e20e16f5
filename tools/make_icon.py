#!/usr/bin/env python3
"""Draws the game's icon, data/sprites/icon/hordehaul.png: a zombie's head carrying a
brain on a dark red tile. The desktop entry and the package install it as the
application icon.

Standard library only; shapes are sampled 4x4 per pixel like the UI pictures.
"""
import os

from datadir import data_dir
from make_ui_sprites import capsule, disc, render, rounded_rect, union
from pngfile import write_png

SIZE = 128


def icon():
    tile = (120, 20, 25)
    tile_edge = (70, 10, 15)
    skin = (110, 170, 85)
    skin_dark = (70, 115, 55)
    eye = (235, 40, 30)
    brain = (245, 150, 170)
    brain_fold = (200, 95, 120)
    return render(SIZE, [
        (rounded_rect(2, 2, 126, 126, 24), tile_edge),
        (rounded_rect(6, 6, 122, 122, 20), tile),
        (disc(64, 76, 40), skin_dark),
        (disc(64, 76, 36), skin),
        (union(disc(50, 34, 18), disc(64, 28, 20), disc(78, 34, 18)), brain_fold),
        (union(disc(50, 34, 15), disc(64, 28, 17), disc(78, 34, 15)), brain),
        (capsule(64, 18, 64, 42, 3), brain_fold),
        (disc(50, 74, 8), eye),
        (disc(78, 74, 8), eye),
        (capsule(48, 96, 80, 96, 6), skin_dark),
    ])


def main():
    out = data_dir("sprites", "icon")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "hordehaul.png"), SIZE, icon())


if __name__ == "__main__":
    main()
