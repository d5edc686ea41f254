#!/usr/bin/env python3
"""Draws a small lunar landscape as a 16-bit binary PGM height map: a gently
rolling mare with a few dozen bowl craters (raised rims, some with central
peaks) and a low ridge, from a fixed seed, so every build draws the same
ground. Heights are 0..1 of the landscape's height range; the picture's top
row is the far edge.

Usage: make_landscape.py OUT.pgm [--size N] [--seed S]
"""

import argparse
import math
import os
import random
import struct
import sys


def value_noise(size, cells, rng):
    """Smooth noise in 0..1 over a size x size grid, `cells` cells a side."""
    lattice = [[rng.random() for _ in range(cells + 2)] for _ in range(cells + 2)]
    out = [[0.0] * size for _ in range(size)]
    for y in range(size):
        fy = y / (size - 1) * cells
        j = min(int(fy), cells)
        ty = fy - j
        ty = ty * ty * (3 - 2 * ty)
        for x in range(size):
            fx = x / (size - 1) * cells
            i = min(int(fx), cells)
            tx = fx - i
            tx = tx * tx * (3 - 2 * tx)
            a = lattice[j][i] + (lattice[j][i + 1] - lattice[j][i]) * tx
            b = lattice[j + 1][i] + (lattice[j + 1][i + 1] - lattice[j + 1][i]) * tx
            out[y][x] = a + (b - a) * ty
    return out


def crater_profile(r):
    """Height change at r (crater radii from the centre): a bowl, a raised
    rim at 1 and an ejecta apron fading to 2.5."""
    if r < 1.0:
        return -1.0 + r * r * 1.25
    if r < 2.5:
        t = (r - 1.0) / 1.5
        return 0.25 * (1.0 - t) ** 2
    return 0.0


def draw(size, seed):
    rng = random.Random(seed)
    base = value_noise(size, 4, rng)
    detail = value_noise(size, 16, rng)
    h = [[0.35 + 0.12 * base[y][x] + 0.03 * detail[y][x] for x in range(size)] for y in range(size)]
    # A low wrinkle ridge across the mare.
    for y in range(size):
        for x in range(size):
            d = abs((x - 0.3 * size) * 0.8 + (y - 0.6 * size) * 0.6) / size
            h[y][x] += 0.06 * math.exp(-(d / 0.04) ** 2)
    # Craters, large ones first.
    craters = []
    for k in range(36):
        radius = size * (0.16 if k == 0 else rng.uniform(0.015, 0.07))
        cx = size * (0.55 if k == 0 else rng.random())
        cy = size * (0.45 if k == 0 else rng.random())
        craters.append((cx, cy, radius))
    for cx, cy, radius in craters:
        depth = 0.2 * min(radius / (size * 0.1), 1.0) + 0.02
        peak = radius > size * 0.1
        x0, x1 = max(0, int(cx - 2.5 * radius)), min(size, int(cx + 2.5 * radius) + 1)
        y0, y1 = max(0, int(cy - 2.5 * radius)), min(size, int(cy + 2.5 * radius) + 1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                r = math.hypot(x - cx, y - cy) / radius
                dh = crater_profile(r) * depth
                if peak and r < 0.25:
                    dh += depth * 0.5 * (1.0 - r / 0.25)
                h[y][x] += dh
    lo = min(min(row) for row in h)
    hi = max(max(row) for row in h)
    return [[(v - lo) / (hi - lo) for v in row] for row in h]


def write_pgm(path, heights):
    size = len(heights)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(b'P5\n%d %d\n65535\n' % (size, size))
        # Top row first: the far edge.
        for row in reversed(heights):
            f.write(struct.pack('>%dH' % size, *(int(round(v * 65535)) for v in row)))
    os.replace(tmp, path)


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument('out')
    p.add_argument('--size', type=int, default=129)
    p.add_argument('--seed', type=int, default=1969)
    a = p.parse_args(argv)
    if not 2 <= a.size <= 1025:
        print('make_landscape: --size must be 2 .. 1025', file=sys.stderr)
        return 2
    write_pgm(a.out, draw(a.size, a.seed))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
