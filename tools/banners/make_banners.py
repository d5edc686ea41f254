#!/usr/bin/env python3
"""Draws the banner screen's artwork: this program's own pictures, no photos.

  make_banners.py OUT_DIR

writes into OUT_DIR (the build tree's generated content, Banners/):
  shop_main_1.png, shop_main_2.png   the shop banner's two main pictures
                                     (800 x 300): a ringed planet and a
                                     crescent over a star field
  shop_item_1.png .. shop_item_5.png the carousel's items (256 x 256): a
                                     poster, a mug, a shirt, a cap and a
                                     star chart, drawn as flat shapes

Every picture is drawn here from circles, boxes and seeded random stars
(the same pictures on every run). Standard library only; the PNGs are
written with zlib.
"""

import math
import os
import random
import struct
import sys
import zlib


def png(path, w, h, px):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        raw += px[y * w * 4:(y + 1) * w * 4]

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    out = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    out += chunk(b'IDAT', zlib.compress(bytes(raw), 6)) + chunk(b'IEND', b'')
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(out)
    os.replace(tmp, path)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def put(self, x, y, c, a=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or a <= 0:
            return
        i = (y * self.w + x) * 4
        a = min(1.0, a)
        for k in range(3):
            self.px[i + k] = int(self.px[i + k] * (1 - a) + c[k] * a)
        self.px[i + 3] = max(self.px[i + 3], int(255 * a))

    def gradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            c = [int(top[k] * (1 - t) + bottom[k] * t) for k in range(3)]
            for x in range(self.w):
                i = (y * self.w + x) * 4
                self.px[i:i + 4] = bytes((c[0], c[1], c[2], 255))

    def stars(self, n, seed):
        r = random.Random(seed)
        for _ in range(n):
            x, y = r.randrange(self.w), r.randrange(self.h)
            b = r.uniform(0.3, 1.0)
            self.put(x, y, (255, 255, 255), b)
            if b > 0.85:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    self.put(x + dx, y + dy, (200, 220, 255), b * 0.4)

    def disc(self, cx, cy, rad, c, light=(-0.6, -0.6), crescent=0.0):
        lx, ly = light
        for y in range(int(cy - rad) - 1, int(cy + rad) + 2):
            for x in range(int(cx - rad) - 1, int(cx + rad) + 2):
                dx, dy = (x - cx) / rad, (y - cy) / rad
                d = math.hypot(dx, dy)
                if d > 1.0:
                    continue
                z = math.sqrt(max(0.0, 1 - d * d))
                shade = max(0.05, -(dx * lx + dy * ly) * 0.8 + z * 0.5)
                if crescent:
                    ex = (x - cx - crescent * rad) / rad
                    if math.hypot(ex, dy) < 1.0:
                        shade *= 0.08
                edge = min(1.0, (1.0 - d) * rad)
                self.put(x, y, [min(255, int(c[k] * shade)) for k in range(3)], edge)

    def ring(self, cx, cy, rx, ry, width, c, front):
        for y in range(int(cy - ry - width) - 1, int(cy + ry + width) + 2):
            for x in range(int(cx - rx - width) - 1, int(cx + rx + width) + 2):
                if front != (y > cy):
                    continue
                d = math.hypot((x - cx) / rx, (y - cy) / ry)
                if abs(d - 1.0) * rx < width:
                    self.put(x, y, c, 0.8 * (1 - abs(d - 1.0) * rx / width))

    def box(self, x0, y0, x1, y1, c, a=1.0):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, c, a)

    def ellipse(self, cx, cy, rx, ry, c, a=1.0):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, c, a)


ACCENT = (79, 163, 255)


def main_1():
    c = Canvas(800, 300)
    c.gradient((6, 10, 28), (20, 30, 70))
    c.stars(500, 1)
    c.ring(560, 150, 190, 48, 10, (200, 180, 140), front=False)
    c.disc(560, 150, 95, (230, 190, 130))
    c.ring(560, 150, 190, 48, 10, (220, 200, 160), front=True)
    c.disc(160, 80, 26, (140, 170, 220))
    return c


def main_2():
    c = Canvas(800, 300)
    c.gradient((4, 6, 18), (40, 20, 60))
    c.stars(600, 2)
    c.disc(250, 160, 120, (120, 170, 255), light=(0.7, -0.3), crescent=-0.35)
    c.disc(620, 90, 18, (240, 120, 90))
    return c


def item(kind):
    c = Canvas(256, 256)
    c.gradient((16, 24, 48), (30, 44, 86))
    c.stars(60, 10 + kind)
    if kind == 1:  # poster
        c.box(58, 38, 198, 218, (235, 235, 240))
        c.box(66, 46, 190, 210, (10, 16, 40))
        c.disc(128, 120, 42, (230, 190, 130))
        c.ring(128, 120, 80, 18, 4, (220, 200, 160), front=True)
    elif kind == 2:  # mug
        c.box(70, 80, 170, 200, (240, 240, 245))
        c.ellipse(120, 80, 50, 12, (200, 200, 210))
        c.ring(178, 140, 26, 32, 6, (240, 240, 245), front=True)
        c.ring(178, 140, 26, 32, 6, (240, 240, 245), front=False)
        c.disc(120, 140, 26, ACCENT)
    elif kind == 3:  # shirt
        c.box(78, 70, 178, 220, (40, 60, 110))
        c.box(40, 70, 88, 120, (40, 60, 110))
        c.box(168, 70, 216, 120, (40, 60, 110))
        c.ellipse(128, 70, 22, 12, (16, 24, 48))
        c.disc(128, 140, 28, (230, 190, 130))
    elif kind == 4:  # cap
        c.ellipse(128, 140, 72, 60, (180, 60, 60))
        c.box(40, 140, 216, 210, (16, 24, 48))
        c.ellipse(150, 150, 86, 14, (150, 40, 40))
        c.disc(118, 112, 14, (240, 230, 200))
    else:  # star chart
        c.ellipse(128, 128, 96, 96, (12, 18, 40))
        c.ring(128, 128, 96, 96, 3, ACCENT, front=True)
        c.ring(128, 128, 96, 96, 3, ACCENT, front=False)
        r = random.Random(99)
        pts = [(128 + r.uniform(-60, 60), 128 + r.uniform(-60, 60)) for _ in range(7)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            for t in range(40):
                c.put(int(x0 + (x1 - x0) * t / 40), int(y0 + (y1 - y0) * t / 40), (150, 190, 255), 0.7)
        for x, y in pts:
            c.disc(x, y, 4, (255, 255, 255))
    return c


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    pictures = {'shop_main_1.png': main_1(), 'shop_main_2.png': main_2()}
    for k in range(1, 6):
        pictures['shop_item_%d.png' % k] = item(k)
    for name, c in pictures.items():
        png(os.path.join(out, name), c.w, c.h, c.px)
    print('make_banners: %d pictures in %s' % (len(pictures), out))


if __name__ == '__main__':
    main()
