#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Quendrel's two pictures and writes them as palette PNG files.

quendrel.png  the program icon: a black file page with a folded lime corner,
              a lime clock face over its lower right; 256 colours. Also at
              48, 64, 96, 128 and 256 pixels (quendrel-SIZE.png), and as a
              scalable picture (quendrel.svg) drawn from the same shapes.
picture.png   the about box picture: a lime star over a black disc ringed in
              lime, for the star date; 16 colours. Also at 64 and 96 pixels
              (picture@2x.png, picture@3x.png) for denser screens.

Every shape is described in a unit square, so the icon renders cleanly at any
size; the icon theme gets several sizes of the same drawing. Each pixel is
supersampled, then mapped to the nearest entry of a palette of green shades
(red and blue stay 0, the program's black-and-lime style) at a few opacities.
The output is deterministic: running the script again gives identical files.

Usage: make_pictures.py [OUTPUT_FOLDER]   (default: the folder of the script)
       make_pictures.py --check [FOLDER]  exits 1 when the pictures in FOLDER
                                          differ from what the script draws
"""

import math
import os
import struct
import sys
import tempfile
import zlib

# ---------------------------------------------------------------------------
# Shapes: each is a predicate on a point (x, y) of the unit square, y downwards,
# that also knows its own SVG element (the same shape, for the scalable icon).


class Shape:
    def __init__(self, inside, svg):
        self.inside = inside
        self.svg = svg  # svg(paint attributes) -> element text, unit square scaled by SVG_SCALE

    def __call__(self, x, y):
        return self.inside(x, y)


SVG_SCALE = 256  # the SVG's view box is the unit square at this size


def n(v):
    """A coordinate of the SVG: scaled, at most three decimals, no trailing zeros."""
    text = "%.3f" % (v * SVG_SCALE)
    text = text.rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def circle(cx, cy, r):
    r2 = r * r
    return Shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2,
                 lambda paint: '<circle cx="%s" cy="%s" r="%s" %s/>' % (n(cx), n(cy), n(r), paint))


def polygon(points):
    """Even-odd point-in-polygon test."""
    pts = list(points)

    def inside(x, y):
        hit = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y):
                if x < xi + (y - yi) * (xj - xi) / (yj - yi):
                    hit = not hit
            j = i
        return hit

    return Shape(inside, lambda paint: '<polygon points="%s" fill-rule="evenodd" %s/>' % (
        " ".join("%s,%s" % (n(x), n(y)) for x, y in pts), paint))


def stroke(x0, y0, x1, y1, half_width):
    """A segment with round ends (a capsule)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    hw2 = half_width * half_width

    def inside(x, y):
        t = ((x - x0) * dx + (y - y0) * dy) / length2
        t = min(1.0, max(0.0, t))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= hw2

    def svg(paint):
        # A line is painted by its stroke: the ink moves from fill to stroke.
        paint = paint.replace("fill", "stroke")
        return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke-width="%s" stroke-linecap="round" %s/>'
                % (n(x0), n(y0), n(x1), n(y1), n(2 * half_width), paint))

    return Shape(inside, svg)


def star(cx, cy, r_outer, r_inner, points=5):
    corners = []
    for k in range(points * 2):
        r = r_outer if k % 2 == 0 else r_inner
        a = -math.pi / 2 + k * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


# Inks: (green level 0..255, opacity 0..1). Red and blue are always 0.
BLACK = (0, 1.0)
LIME = (255, 1.0)
GREEN = (128, 1.0)       # the dark green of the about box panel

# ---------------------------------------------------------------------------
# The program icon. Layers are painted in order; later ones cover earlier ones.


def icon_layers():
    # The page: a portrait sheet with its top right corner folded down.
    left, top, right, bottom, fold = 0.10, 0.03, 0.70, 0.88, 0.20
    outline = [(left, top), (right - fold, top), (right, top + fold),
               (right, bottom), (left, bottom)]
    w = 0.06  # outline width
    inner = [(left + w, top + w), (right - fold - w * 0.4, top + w),
             (right - w, top + fold + w * 0.4), (right - w, bottom - w),
             (left + w, bottom - w)]
    layers = [
        (polygon(outline), LIME),
        (polygon(inner), BLACK),
        # The folded corner.
        (polygon([(right - fold, top), (right - fold, top + fold),
                  (right, top + fold)]), LIME),
    ]
    # Lines of text on the page, in dark green.
    for i, (y, x_end) in enumerate([(0.30, 0.48), (0.43, 0.52), (0.56, 0.36)]):
        layers.append((stroke(0.22, y, x_end, y, 0.028), GREEN))
    # The clock: a black rim that sets it off from the page, a lime face,
    # black ticks at 12, 3, 6 and 9, black hands at ten past ten.
    cx, cy = 0.66, 0.66
    layers.append((circle(cx, cy, 0.335), BLACK))
    layers.append((circle(cx, cy, 0.275), LIME))
    for k in range(4):
        a = k * math.pi / 2
        ca, sa = math.cos(a), math.sin(a)
        layers.append((stroke(cx + 0.20 * ca, cy + 0.20 * sa,
                              cx + 0.245 * ca, cy + 0.245 * sa, 0.025), BLACK))
    hour = math.radians(-90 - 60)    # towards ten o'clock
    minute = math.radians(-90 + 60)  # towards two o'clock
    layers.append((stroke(cx, cy, cx + 0.13 * math.cos(hour),
                          cy + 0.13 * math.sin(hour), 0.032), BLACK))
    layers.append((stroke(cx, cy, cx + 0.19 * math.cos(minute),
                          cy + 0.19 * math.sin(minute), 0.026), BLACK))
    layers.append((circle(cx, cy, 0.045), BLACK))
    return layers


# The about box picture: a lime five-pointed star on a black disc in a lime
# ring, with two small lime sparks beside it.
def picture_layers():
    return [
        (circle(0.5, 0.5, 0.47), LIME),
        (circle(0.5, 0.5, 0.41), BLACK),
        (star(0.5, 0.53, 0.33, 0.14), LIME),
        (circle(0.26, 0.30, 0.035), LIME),
        (circle(0.75, 0.67, 0.03), LIME),
    ]


# ---------------------------------------------------------------------------
# Rendering and palettes.


def render(layers, size, samples):
    """Returns rows of (green, alpha) floats, alpha 0..1, green 0..255."""
    rows = []
    step = 1.0 / (size * samples)
    n = samples * samples
    for py in range(size):
        row = []
        for px in range(size):
            green_sum = 0.0  # premultiplied green
            alpha_sum = 0.0
            for sy in range(samples):
                y = (py * samples + sy + 0.5) * step
                for sx in range(samples):
                    x = (px * samples + sx + 0.5) * step
                    for shape, (g, a) in reversed(layers):
                        if shape(x, y):
                            green_sum += g * a
                            alpha_sum += a
                            break
            alpha = alpha_sum / n
            green = green_sum / alpha_sum if alpha_sum > 0 else 0.0
            row.append((green, alpha))
        rows.append(row)
    return rows


def palette(greens, alphas):
    """Entry 0 is fully transparent; then every green at every opacity."""
    entries = [(0, 0)]
    for a in alphas:
        for g in greens:
            entries.append((g, a))
    return entries


def levels(count):
    return [round(i * 255 / (count - 1)) for i in range(count)]


ICON_PALETTE = palette(levels(63), [64, 128, 192, 255])          # 253 colours
PICTURE_PALETTE = palette(levels(5), [85, 170, 255])             # 16 colours


def quantise(rows, entries):
    # Opacity decides first (transparent or the nearest level), then the green.
    alphas = sorted({a for _, a in entries if a > 0})
    index = {e: i for i, e in enumerate(entries)}
    greens = sorted({g for g, a in entries if a > 0})
    out = []
    for row in rows:
        line = []
        for green, alpha in row:
            a8 = alpha * 255
            if a8 < alphas[0] / 2:
                line.append(0)
                continue
            a = min(alphas, key=lambda v: abs(v - a8))
            g = min(greens, key=lambda v: abs(v - green))
            line.append(index[(g, a)])
        out.append(line)
    return out


# ---------------------------------------------------------------------------
# PNG writing (colour type 3, palette, with a tRNS chunk for the opacities).


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, pixels, entries):
    height, width = len(pixels), len(pixels[0])
    depth = 8 if len(entries) > 16 else 4
    raw = bytearray()
    for line in pixels:
        raw.append(0)  # filter: none
        if depth == 8:
            raw.extend(line)
        else:
            padded = line + [0] * (len(line) % 2)
            for i in range(0, len(padded), 2):
                raw.append(padded[i] << 4 | padded[i + 1])
    plte = b"".join(bytes((0, g, 0)) for g, _ in entries)
    trns = bytes(a for _, a in entries)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, 3, 0, 0, 0))
           + chunk(b"PLTE", plte)
           + chunk(b"tRNS", trns)
           + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
           + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def svg_paint(ink):
    green, alpha = ink
    paint = 'fill="#00%02x00"' % green
    if alpha < 1.0:
        paint += ' fill-opacity="%s"' % ("%.3f" % alpha).rstrip("0")
    return paint


def write_svg(path, layers):
    """The layers as a scalable picture: later elements cover earlier ones, as
    the layers do in the bitmaps."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (SVG_SCALE, SVG_SCALE, SVG_SCALE, SVG_SCALE)]
    for shape, ink in layers:
        lines.append("  " + shape.svg(svg_paint(ink)))
    lines.append("</svg>")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def png_content(path):
    """The chunks of a PNG file with its image data decompressed, so that two
    files compare equal when they hold the same picture, whatever zlib did."""
    with open(path, "rb") as f:
        data = f.read()
    pos, chunks, idat = 8, [], b""
    while pos < len(data):
        length, = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IDAT":
            idat += body
        else:
            chunks.append((kind, body))
        pos += 12 + length
    return chunks, zlib.decompress(idat)


def draw_all(out):
    icon = icon_layers()
    # The program icon as the program loads it, and the icon theme's sizes;
    # 64 and 96 are also its versions for screens at twice and three times
    # the density.
    write_png(os.path.join(out, "quendrel.png"),
              quantise(render(icon, 32, 8), ICON_PALETTE), ICON_PALETTE)
    for size in (48, 64, 96, 128, 256):
        samples = 6 if size <= 64 else 4 if size <= 96 else 3
        write_png(os.path.join(out, "quendrel-%d.png" % size),
                  quantise(render(icon, size, samples), ICON_PALETTE), ICON_PALETTE)
    write_svg(os.path.join(out, "quendrel.svg"), icon)
    # The about box picture and its versions for twice and three times the density.
    pictures = picture_layers()
    for name, size in (("picture.png", 32), ("picture@2x.png", 64), ("picture@3x.png", 96)):
        write_png(os.path.join(out, name),
                  quantise(render(pictures, size, 8 if size <= 32 else 6), PICTURE_PALETTE),
                  PICTURE_PALETTE)


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    folder = args[0] if args else os.path.dirname(os.path.abspath(__file__))
    if not check:
        os.makedirs(folder, exist_ok=True)
        draw_all(folder)
        return 0
    with tempfile.TemporaryDirectory() as fresh:
        draw_all(fresh)
        stale = []
        for name in sorted(os.listdir(fresh)):
            kept = os.path.join(folder, name)
            drawn = os.path.join(fresh, name)
            if not os.path.exists(kept):
                stale.append(name)
            elif name.endswith(".svg"):
                with open(kept, "rb") as a, open(drawn, "rb") as b:
                    if a.read() != b.read():
                        stale.append(name)
            elif png_content(kept) != png_content(drawn):
                stale.append(name)
    for name in stale:
        print("%s differs from the drawing; run make_pictures.py" % name)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
