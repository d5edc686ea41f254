#!/usr/bin/env python3
"""Renders a face-on picture of our Galaxy from its published structure and
packs it as the Milky Way's picture package (a content package: a zip with
"manifest.json", the texture "atlas" and the JSON quad list "quads").

This is our own rendering of published parameters, not a photograph (none
exists). The numbers and where they come from:
  - Distance of the Sun from the centre, R0 = 8.178 kpc: GRAVITY
    Collaboration 2019, A&A 625, L10.
  - Thin-disc scale length 2.6 kpc; the long bar's half-length 5.0 kpc and
    its angle, 27 degrees from the Sun-centre line with the near end at
    positive longitudes; the boxy bulge as the bar's inner part, axis ratio
    about 0.6 seen face-on: Bland-Hawthorn & Gerhard 2016, ARA&A 54, 529
    (sections 4 and 5).
  - The arms as logarithmic spirals of pitch about 12 degrees: Scutum-
    Centaurus and Perseus (the two major arms, starting at the bar's ends),
    Sagittarius-Carina and Norma-Outer (the two minor arms). Each arm passes
    through its reference point of Reid et al. 2019, ApJ 885, 131 (Table 2:
    radius and azimuth of the arm's kink), carried to the Sun's azimuth with
    the common pitch; pitch and arm count after Vallee 2015, MNRAS 450,
    4277 (mean pitch 12-13 degrees, four arms). Arm width grows
    outward as in Reid et al. 2014, ApJ 783, 130.
  - Dust lanes along the arms' inner (concave) edges, where the gas meets
    the arm; yellowish old light in the bulge and bar, bluish young light in
    the arms; clumps of star formation from a fixed-seed noise: how spiral
    galaxies look, our choice of strengths and colours.

The picture, seen from the north galactic pole: N x N pixels (1024 unless
--size), the centre in the middle, 15 kpc from the centre to each side's
middle, the Sun below the centre at R0 (picture coordinates (0, -R0 / 15),
x to the right, y up). The Galaxy turns clockwise in this view and its arms
trail. Galactic longitude 90 degrees lies to the left. Alpha carries the
brightness (the colour channels hold its hue at full strength: colour x
alpha is the light), fading to zero at the 15 kpc edge; the program makes
the mipmaps when it uploads the texture.

The quad list puts the picture on one flat quad of the Galaxy's plane:
{"cellsX": 1, "cellsY": 1, "quads": [{"cell": 0, "plane": [[x, z] x 4]}],
 "sun": [x, z]}, corners in units of the Galaxy's radius (15 kpc) in the
order of the texture corners (0,0), (1,0), (1,1), (0,1); "sun" is where the
picture puts the Sun.

Usage: make_milky_way.py OUTPUT [--size N] [--png FILE] [--jobs N]
The output is written only when its bytes change. --png also writes the
picture as a plain PNG to look at.
"""

import argparse
import io
import json
import math
import multiprocessing
import os
import random
import struct
import sys
import tempfile
import zipfile
import zlib

# ---- Structure (kpc, degrees) -------------------------------------------------

RADIUS = 15.0            # the picture's half-width and the disc's edge
R0 = 8.178               # GRAVITY 2019
DISC_SCALE = 2.6         # Bland-Hawthorn & Gerhard 2016
BAR_HALF_LENGTH = 5.0    # Bland-Hawthorn & Gerhard 2016
BAR_ANGLE = 27.0         # Bland-Hawthorn & Gerhard 2016
PITCH = 12.0             # Vallee 2015; Reid et al. 2019

# Each arm: name, reference radius (kpc) and galactocentric azimuth (degrees,
# 0 toward the Sun, growing with the Galaxy's rotation) from Reid et al.
# 2019, the radius where it starts, its strength (major arms 1, minor 0.55).
ARMS = [
    ('Scutum-Centaurus', 4.91, 23.0, 5.0, 1.0),
    ('Perseus', 8.87, 40.0, 5.0, 1.0),
    ('Sagittarius-Carina', 6.04, 24.0, 3.8, 0.55),
    ('Norma-Outer', 12.24, 18.0, 3.5, 0.55),
]

TAN_PITCH = math.tan(math.radians(PITCH))
SIN_PITCH = math.sin(math.radians(PITCH))
TWO_PI = 2.0 * math.pi


def arm_radius_at_sun_azimuth(r_ref, beta_ref_deg):
    """The arm's radius at azimuth 0: ln(R / Rref) = -(beta - beta_ref) tan(pitch)."""
    return r_ref * math.exp(math.radians(beta_ref_deg) * TAN_PITCH)


ARM_LN_R0 = [math.log(arm_radius_at_sun_azimuth(a[1], a[2])) for a in ARMS]

# Colours (linear light): old stars of the bulge and bar, of the disc, young
# arm stars, and the star-forming clumps (ionised gas, young clusters).
BULGE_COLOUR = (1.00, 0.80, 0.52)
DISC_COLOUR = (1.00, 0.88, 0.72)
ARM_COLOUR = (0.55, 0.70, 1.00)
CLUMP_COLOURS = ((1.00, 0.55, 0.72), (0.70, 0.82, 1.00))
# Dust takes more blue than red.
DUST_TAKE = (0.75, 0.85, 0.95)

SEED = 20190101
# Fractal noise: lattice cells across the picture per octave.
NOISE_OCTAVES = (9.0, 19.3, 41.1, 87.7)
CLUMPS_PER_ARM = 700

_noise = None
_clumps = None


def make_noise():
    rnd = random.Random(SEED)
    out = []
    for cells in NOISE_OCTAVES:
        n = int(cells) + 3
        out.append((cells, rnd.random(), rnd.random(), [[rnd.random() for _ in range(n)] for _ in range(n)]))
    return out


def fractal_noise(u, v):
    """Smooth noise about 0..1 at (u, v) in 0..1 (four octaves, each on its
    own shifted lattice so that no grid shows)."""
    total = 0.0
    weight = 0.5
    for cells, du, dv, table in _noise:
        x = u * cells + du
        y = v * cells + dv
        i = int(x)
        j = int(y)
        fx = x - i
        fy = y - j
        fx = fx * fx * fx * (fx * (fx * 6.0 - 15.0) + 10.0)
        fy = fy * fy * fy * (fy * (fy * 6.0 - 15.0) + 10.0)
        r0 = table[j]
        r1 = table[j + 1]
        a = r0[i] + (r0[i + 1] - r0[i]) * fx
        b = r1[i] + (r1[i + 1] - r1[i]) * fx
        total += (a + (b - a) * fy) * weight
        weight *= 0.5
    return total / 0.9375


def arm_azimuth(k, ln_r):
    """Azimuth (radians) of arm k at a radius given by its logarithm."""
    return (ARM_LN_R0[k] - ln_r) / TAN_PITCH


def make_clumps():
    """Star-forming clumps along the arms: (x, z, size, (r, g, b)), kpc."""
    rnd = random.Random(SEED + 1)
    out = []
    for k, arm in enumerate(ARMS):
        start, strength = arm[3], arm[4]
        for _ in range(int(CLUMPS_PER_ARM * strength)):
            r = start + (RADIUS - 0.5 - start) * rnd.random() ** 1.3
            width = arm_width(r)
            beta = arm_azimuth(k, math.log(r)) + rnd.gauss(0.0, 0.6) * width / (r * SIN_PITCH)
            x, z = -r * math.sin(beta), -r * math.cos(beta)
            size = 0.03 + 0.09 * rnd.random() ** 2
            bright = 0.35 * strength * math.exp(-r / (1.6 * DISC_SCALE)) * (0.2 + rnd.random() ** 3 * 2.5)
            c = CLUMP_COLOURS[0 if rnd.random() < 0.55 else 1]
            out.append((x, z, size, (c[0] * bright, c[1] * bright, c[2] * bright)))
    return out


def arm_width(r):
    """Gaussian width of an arm at radius r (kpc), growing outward."""
    return 0.22 + 0.03 * r


def light_at(x, z, u, v):
    """((r, g, b) linear light, radius) at picture point (x, z) kpc, (u, v)
    0..1; None outside the disc."""
    r = math.hypot(x, z)
    if r >= RADIUS:
        return None
    # Azimuth: 0 toward the Sun (down), growing clockwise (the rotation).
    beta = math.atan2(-x, -z)
    ln_r = math.log(max(r, 1e-3))

    # Bar frame: s along the bar (near end at azimuth BAR_ANGLE), q across.
    ca = math.cos(math.radians(BAR_ANGLE))
    sa = math.sin(math.radians(BAR_ANGLE))
    s = -x * sa - z * ca
    q = x * ca - z * sa
    bulge = 5.0 * math.exp(-math.sqrt((s / 0.75) ** 2 + (q / 0.45) ** 2))
    bulge += 6.0 * math.exp(-r / 0.12)
    f = 1.0 - (s / BAR_HALF_LENGTH) ** 2 - (q / 0.9) ** 2
    bar = 0.7 * f * f if f > 0.0 else 0.0
    bar += 1.0 * math.exp(-math.sqrt((s / 1.8) ** 2 + (q / 0.5) ** 2))

    # Arms: distance across each spiral at this radius.
    patch = fractal_noise(u, v)
    arms = 0.0
    dust = 0.0
    width = arm_width(r)
    for k, arm in enumerate(ARMS):
        start, strength = arm[3], arm[4]
        if r < start - 0.8:
            continue
        d_beta = beta - arm_azimuth(k, ln_r)
        d_beta = (d_beta + math.pi) % TWO_PI - math.pi
        d = r * SIN_PITCH * d_beta  # kpc; negative on the inner edge
        taper = 1.0 if r >= start + 0.8 else 0.5 - 0.5 * math.cos(math.pi * (r - start + 0.8) / 1.6)
        arms += math.exp(-0.5 * (d / width) ** 2) * taper * strength
        lane = (d + 0.75 * width) / (0.4 * width)
        dust += math.exp(-0.5 * lane * lane) * taper * strength
    dust = min(1.0, dust * (0.5 + 1.2 * patch)) * (0.45 + 0.55 * math.exp(-r / 8.0))

    # The old disc, thinned inside the bar's reach; young light follows the
    # arms and falls off more slowly (star formation reaches farther out).
    disc = math.exp(-r / DISC_SCALE) * (1.0 - 0.6 * math.exp(-(r / 3.4) ** 2))
    old = disc * (0.28 + 0.5 * arms)
    young = 1.6 * math.exp(-r / (1.6 * DISC_SCALE)) * arms * (0.25 + 1.2 * patch * patch)
    bb = bulge + bar
    out = []
    for c in range(3):
        light = bb * BULGE_COLOUR[c] + old * DISC_COLOUR[c] + young * ARM_COLOUR[c]
        out.append(light * (1.0 - DUST_TAKE[c] * dust))
    return out, r, dust


# Brightness mapping: asinh stretch so that the outer disc still shows.
SOFT = 0.02
TOP = 2.2


def tone(light):
    return min(1.0, math.asinh(light / SOFT) / math.asinh(TOP / SOFT))


def smooth_edge(r):
    """1 inside 12.5 kpc, 0 at the 15 kpc edge."""
    t = (RADIUS - r) / 2.5
    if t >= 1.0:
        return 1.0
    if t <= 0.0:
        return 0.0
    return t * t * (3.0 - 2.0 * t)


def grain(col, row):
    """Fixed per-pixel noise 0..1 (single stars)."""
    h = (col * 374761393 + row * 668265263 + SEED) & 0xffffffff
    h = ((h ^ (h >> 13)) * 1274126177) & 0xffffffff
    return (h ^ (h >> 16)) / 4294967296.0


def clump_light(n, y0, y1):
    """The clumps' light on rows [y0, y1): a flat list of r, g, b per pixel."""
    rows = y1 - y0
    out = [0.0] * (rows * n * 3)
    scale = n / (2.0 * RADIUS)  # pixels per kpc
    for x, z, size, rgb in _clumps:
        cx = (x / RADIUS + 1.0) * 0.5 * n - 0.5
        cy = (1.0 - (z / RADIUS + 1.0) * 0.5) * n - 0.5
        sp = max(size * scale, 0.6)
        reach = int(3.0 * sp) + 1
        ys = max(y0, int(cy) - reach)
        ye = min(y1 - 1, int(cy) + reach)
        if ys > ye:
            continue
        xs = max(0, int(cx) - reach)
        xe = min(n - 1, int(cx) + reach)
        k = -0.5 / (sp * sp)
        for py in range(ys, ye + 1):
            dy2 = (py - cy) ** 2
            base = (py - y0) * n * 3
            for px in range(xs, xe + 1):
                w = math.exp(k * ((px - cx) ** 2 + dy2))
                i = base + px * 3
                out[i] += rgb[0] * w
                out[i + 1] += rgb[1] * w
                out[i + 2] += rgb[2] * w
    return out


def render_rows(args):
    """RGBA scanlines of rows [y0, y1) of an n x n picture, top row first."""
    global _noise, _clumps
    n, y0, y1 = args
    if _noise is None:
        _noise = make_noise()
        _clumps = make_clumps()
    extra = clump_light(n, y0, y1)
    out = bytearray()
    for row in range(y0, y1):
        v = 1.0 - (row + 0.5) / n
        z = (2.0 * v - 1.0) * RADIUS
        out.append(0)  # PNG filter type: none
        base = (row - y0) * n * 3
        for col in range(n):
            u = (col + 0.5) / n
            x = (2.0 * u - 1.0) * RADIUS
            got = light_at(x, z, u, v)
            if got is None:
                out += b'\0\0\0\0'
                continue
            light, r, dust = got
            g = grain(col, row)
            star = 0.0
            if g > 0.97:
                star = ((g - 0.97) / 0.03) ** 2 * 0.6 * (light[0] + light[1] + light[2]) * (1.0 - dust)
            i = base + col * 3
            t = [tone(light[c] + extra[i + c] * (1.0 - 0.8 * dust) + star) for c in range(3)]
            top = max(t)
            alpha = top * smooth_edge(r)
            if top <= 0.0 or alpha <= 0.0:
                out += b'\0\0\0\0'
                continue
            out += bytes((min(255, int(t[0] / top * 255.0 + 0.5)), min(255, int(t[1] / top * 255.0 + 0.5)),
                          min(255, int(t[2] / top * 255.0 + 0.5)), min(255, int(alpha * 255.0 + 0.5))))
    return bytes(out)


def render(n, jobs):
    """The picture as PNG scanlines (each row led by its filter byte)."""
    bands = max(1, min(64, n // 16))
    edges = [n * i // bands for i in range(bands + 1)]
    work = [(n, edges[i], edges[i + 1]) for i in range(bands)]
    if jobs > 1:
        with multiprocessing.Pool(jobs) as pool:
            parts = pool.map(render_rows, work)
    else:
        parts = [render_rows(w) for w in work]
    return b''.join(parts)


def png_bytes(n, scanlines):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    header = struct.pack('>IIBBBBB', n, n, 8, 6, 0, 0, 0)  # RGBA, 8 bits
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(scanlines, 9)) +
            chunk(b'IEND', b''))


def quad_list():
    return {
        'cellsX': 1,
        'cellsY': 1,
        'quads': [{'cell': 0, 'plane': [[-1.0, -1.0], [1.0, -1.0], [1.0, 1.0], [-1.0, 1.0]]}],
        'sun': [0.0, round(-R0 / RADIUS, 6)],
    }


def package_bytes(png):
    """The content package: the manifest first, the picture stored, the list deflated."""
    manifest = {'format': 1, 'assets': [
        {'name': 'quads', 'type': 'json', 'file': 'quads.json'},
        {'name': 'atlas', 'type': 'texture', 'file': 'atlas.png'},
    ]}
    files = [
        ('manifest.json', json.dumps(manifest, indent=1).encode(), zipfile.ZIP_DEFLATED),
        ('quads.json', json.dumps(quad_list()).encode(), zipfile.ZIP_DEFLATED),
        ('atlas.png', png, zipfile.ZIP_STORED),
    ]
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, 'w') as z:
        for name, data, method in files:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = method
            info.external_attr = 0o644 << 16
            z.writestr(info, data)
    return buffer.getvalue()


def write_if_changed(path, data):
    try:
        with open(path, 'rb') as f:
            same = f.read() == data
        if same:
            os.utime(path)  # current for the build, not rewritten
            return False
    except OSError:
        pass
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix='.milky_way.')
    try:
        with os.fdopen(fd, 'wb') as f:
            f.write(data)
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(tmp, 0o666 & ~umask)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise
    return True


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    p.add_argument('output')
    p.add_argument('--size', type=int, default=1024)
    p.add_argument('--png')
    p.add_argument('--jobs', type=int, default=min(4, os.cpu_count() or 1))
    a = p.parse_args()
    if not 16 <= a.size <= 4096:
        sys.exit('make_milky_way.py: --size must be 16 to 4096')
    png = png_bytes(a.size, render(a.size, max(1, a.jobs)))
    if a.png:
        write_if_changed(a.png, png)
    changed = write_if_changed(a.output, package_bytes(png))
    print('Milky Way picture %s [%s]' % ('written' if changed else 'unchanged', a.output))


if __name__ == '__main__':
    main()
