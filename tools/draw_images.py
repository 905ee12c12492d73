#!/usr/bin/env python3
"""Draws the program's icons and the picture of its about box into resources/images."""

import math
import struct
from pathlib import Path

IMAGES = Path(__file__).resolve().parent.parent / "resources" / "images"
SAMPLES = 4  # along each side of a pixel

TEAL = (0, 105, 115)
AMBER = (255, 196, 61)
WHITE = (255, 255, 255)
GREY = (170, 170, 170)


# A shape says whether it covers a point of a 16 by 16 canvas; a picture is a list of (shape, colour), bottom first.
def box(left, top, right, bottom, radius=0):
    def covers(x, y):
        dx = max(left + radius - x, x - right + radius, 0)
        dy = max(top + radius - y, y - bottom + radius, 0)
        return math.hypot(dx, dy) <= radius

    return covers


def stroke(x0, y0, x1, y1, width):
    def covers(x, y):
        dx, dy = x1 - x0, y1 - y0
        along = min(max(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0), 1)
        return math.hypot(x - x0 - along * dx, y - y0 - along * dy) <= width / 2

    return covers


# A letter K whose stem is a text cursor.
LOGO = [
    (box(0, 0, 16, 16, radius=3), TEAL),
    (stroke(8, 8, 12, 4, 2), WHITE),
    (stroke(8, 8, 12, 12, 2), WHITE),
    (box(4, 3, 6, 13), AMBER),
    (box(3, 3, 7, 4), AMBER),
    (box(3, 12, 7, 13), AMBER),
]

# Lines of text, of which only those between two bars are within reach.
NARROWING = [
    (box(3, 1, 13, 2), GREY),
    (box(1, 3, 15, 5), TEAL),
    (box(3, 6, 13, 7), TEAL),
    (box(3, 9, 10, 10), TEAL),
    (box(1, 11, 15, 13), TEAL),
    (box(3, 14, 11, 15), GREY),
]


def pixel(picture, size, column, row, background):
    """The blue, green, red and alpha of one pixel."""
    colours = []
    for i in range(SAMPLES * SAMPLES):
        x = (column + (i % SAMPLES + 0.5) / SAMPLES) * 16 / size
        y = (row + (i // SAMPLES + 0.5) / SAMPLES) * 16 / size
        colour = next((colour for covers, colour in reversed(picture) if covers(x, y)), background)
        if colour:
            colours.append(colour)
    if not colours:
        return bytes(4)
    red, green, blue = (sum(channel) // len(colours) for channel in zip(*colours))
    return bytes((blue, green, red, 255 * len(colours) // SAMPLES**2))


def rows(picture, size, background=None):
    """The pixels in the order of a bitmap: the bottom row first."""
    return [[pixel(picture, size, x, y, background) for x in range(size)] for y in reversed(range(size))]


def padded(row):
    return row + bytes(-len(row) % 4)


def info_header(width, height, bits):
    return struct.pack("<IiiHH24x", 40, width, height, 1, bits)


def icon_image(picture, size):
    colours = mask = b""
    for row in rows(picture, size):
        colours += b"".join(row)
        transparent = "".join("0" if alpha else "1" for _, _, _, alpha in row)
        mask += padded(int(transparent, 2).to_bytes(size // 8, "big"))
    return info_header(size, 2 * size, 32) + colours + mask


def icon(picture, sizes):
    directory, images = struct.pack("<3H", 0, 1, len(sizes)), b""
    for size in sizes:
        image = icon_image(picture, size)
        directory += struct.pack("<BBxxHHII", size, size, 1, 32, len(image), 6 + 16 * len(sizes) + len(images))
        images += image
    return directory + images


def bitmap(picture, size, background):
    colours = b"".join(padded(b"".join(p[:3] for p in row)) for row in rows(picture, size, background))
    return struct.pack("<2sI4xI", b"BM", 54 + len(colours), 54) + info_header(size, size, 24) + colours


if __name__ == "__main__":
    (IMAGES / "korvo.ico").write_bytes(icon(LOGO, [16, 24, 32, 48, 64]))
    (IMAGES / "narrowing.ico").write_bytes(icon(NARROWING, [16, 32]))
    (IMAGES / "about.bmp").write_bytes(bitmap(LOGO, 64, WHITE))
