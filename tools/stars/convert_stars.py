#!/usr/bin/env python3
"""Builds the star catalogue file the program loads (stars.cat) from Debian
packages:

  stellarium-data  usr/share/stellarium/stars/default/stars_[012]_0v0_8.cat
                   (the zoned Hipparcos files: 118,000 Hipparcos stars to
                   about magnitude 9 with position, parallax, magnitude, B-V
                   and spectral type; layout beside read_zoned),
                   stars_hip_sp_0v0_4.cat (their spectral texts), cross-id.dat
                   (HIP, HD, HR), hip_pm.dat (proper motions), name.fab (Bayer and Flamsteed designations
                   by HIP) and skycultures/western/star_names.fab (common
                   names by HIP)
  kstars-data      usr/share/kstars/namedstars.dat, unnamedstars.dat (42,864
                   stars to about magnitude 8) and starnames.dat, joined on
                   HIP and component (through the HD of cross-id.dat and the
                   position):
                   their magnitudes and B-V to 0.01 (the zoned files keep
                   steps of 0.05 and 0.04) and their long names

The catalogue holds every Hipparcos star with a usable parallax (1 mas or
more), and those without one that are seen by eye (magnitude 6.5 or
brighter) or carry a name or designation; these are placed at 1000 pc, the
distance beyond which parallaxes of this catalogue are not usable, with the
absolute magnitude for that distance. Of several components under one
Hipparcos number (and kstars-data's records of them, joined on HIP and
component) the brightest gives the place, colour and spectral text, and the
magnitude is the combined light of all. Stars are ordered brightest first
after id 0, the Sun. Positions are at the epoch J2000.0: the zoned files hold
most stars at J2000 and some at the Hipparcos epoch J1991.25, and each of
those is moved to J2000 with its proper motion (hip_pm.dat; see
zoned_at_epoch). Positions are in the
program's frame: units of 1e16 m
(1 pc = 3.0856776), the J2000 equatorial frame turned by the obliquity
23.4393 degrees about +x. Absolute magnitudes follow from parallax.

Both star packages mix the two epochs record by record; zoned_at_epoch says
how each record's epoch is found (the Bright Star Catalogue that Debian's
xplanet ships decides where neither package does). With --check the built
catalogue is compared star by star with that catalogue (see
check_catalogue).

The multiple-star trees of the nearest systems come from
content/stars/star_systems.json (published orbits, sources beside it) and
are written as the catalogue's star-system text.

With --constellations FILE it also writes the constellation data: the
B1875 zone table (data/constellations_spans.dat, after Roman 1987) and the
western figures (constellationship.fab, HIP pairs mapped to star ids) with
their centres and radii.

Usage: convert_stars.py --check
       convert_stars.py OUT [--kstars DIR] [--stellarium DIR] [--systems FILE]
                            [--constellations FILE] [--hip N,N,...]
With --hip only the Sun and the stars of those Hipparcos numbers are kept
(the test fixture sky/tests/fixtures/stars_small.cat is made so; see
FIXTURE_HIP).
Record layout: see sky/StarsCatalogueFile.h. Standard library only.
"""

import math
import os
import re
import struct
import sys

KSTARS = '/usr/share/kstars'
STELLARIUM = '/usr/share/stellarium'
PC_SPACE16 = 3.0856776
COS_OBL = 0.9174820003578724
SIN_OBL = 0.3977772982704228
FALLBACK_PC = 1000.0
MAGIC = b'CXSTAR01'
SYSTEMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'stars', 'star_systems.json')

GREEK = ['α', 'β', 'γ', 'δ', 'ε', 'ζ', 'η', 'θ', 'ι', 'κ', 'λ', 'μ',
         'ν', 'ξ', 'ο', 'π', 'ρ', 'σ', 'τ', 'υ', 'φ', 'χ', 'ψ', 'ω']
ABRS = ('and ant aps aqr aql ara ari aur boo cae cam cnc cvn cma cmi cap car cas cen cep cet cha cir col '
        'com cra crb crv crt cru cyg del dor dra equ eri for gem gru her hor hya hyi ind lac leo lmi lep lib '
        'lup lyn lyr men mic mon mus nor oct oph ori pav peg per phe pic psc psa pup pyx ret sge sgr sco scl '
        'sct ser sex tau tel tri tra tuc uma umi vel vir vol vul').split()
FORBIDDEN = ('<NODE>', '<BLOCK>', '<VAR>')


def header(data, path):
    """Field names and the (offset, count) of each sky cell of a KStars star file."""
    o = 124
    if data[o:o + 2] != b'SK':
        raise SystemExit(f'{path}: not a star data file')
    nfields = struct.unpack_from('<H', data, o + 3)[0]
    o += 5
    fields = [data[o + 16 * i:o + 16 * i + 10].split(b'\0')[0].decode() for i in range(nfields)]
    o += 16 * nfields
    ntrix = struct.unpack_from('<I', data, o)[0]
    cells = [struct.unpack_from('<III', data, o + 4 + 12 * i)[1:] for i in range(ntrix)]
    return fields, cells


def read_kstars(path):
    """Records of a KStars star file: (ra h, dec deg, plx mas, hd, mag, bv, sp,
    pm RA (times cos Dec) mas/yr, pm Dec mas/yr); positions at the Hipparcos
    epoch J1991.25."""
    data = open(path, 'rb').read()
    fields, cells = header(data, path)
    if fields[:9] != ['RA', 'Dec', 'dRA', 'dDec', 'parallax', 'HD', 'mag', 'bv_index', 'spec_type']:
        raise SystemExit(f'{path}: unexpected fields {fields}')
    out = []
    for offset, count in cells:
        for k in range(count):
            r = offset + 32 * k
            ra, dec, dra, ddec, plx, hd = struct.unpack_from('<iiiiii', data, r)
            mag, bv = struct.unpack_from('<hh', data, r + 24)
            sp = data[r + 28:r + 30].split(b'\0')[0].decode('latin-1').strip()
            out.append((ra / 1e6, dec / 1e5, plx / 10.0, hd, mag / 100.0, bv / 100.0, sp, dra / 10.0, ddec / 10.0))
    return out


def read_names(path, count):
    """Long names of starnames.dat, in the order of namedstars.dat."""
    data = open(path, 'rb').read()
    _, cells = header(data, path)
    names = []
    for offset, n in cells:
        for k in range(n):
            r = offset + 40 * k
            names.append(data[r + 8:r + 40].split(b'\0')[0].decode('utf-8', 'replace').strip())
    return names[:count]


def read_cross_ids(path):
    """The lines of cross-id.dat: (HIP, component, HD, HR), -1 for none; the
    component is 0 for a single star and 1, 2 ... for A, B ... as the zoned
    files number them."""
    out = []
    for line in open(path, encoding='utf-8'):
        parts = line.rstrip('\n').split('\t')
        if line.startswith('#') or len(parts) < 4 or not parts[0].strip():
            continue
        letter = parts[1].strip()
        comp = ord(letter[0]) - ord('A') + 1 if len(letter) == 1 and 'A' <= letter <= 'Z' else 0
        hd = int(parts[3]) if parts[3].strip() else -1
        hr = int(parts[4]) if len(parts) > 4 and parts[4].strip() else -1
        out.append((int(parts[0]), comp, hd if hd > 0 else -1, hr if hr > 0 else -1))
    return out


def read_proper_motions(path):
    """HIP -> (proper motion in RA times cos Dec, in Dec), mas/yr (hip_pm.dat)."""
    out = {}
    for line in open(path, encoding='utf-8'):
        parts = line.split()
        if line.startswith('#') or len(parts) < 3:
            continue
        out[int(parts[0])] = (float(parts[1]), float(parts[2]))
    return out


# Designations name.fab gives wrongly: a star with two Flamsteed numbers in
# one constellation and one with the number of another star (HIP ->
# Flamsteed number; HR 6616 is 3 Sgr and HR 6801 is 11 Sgr in the Bright
# Star Catalogue).
FLAMSTEED_FIXES = {87072: 3, 89153: 11}


def read_designations(path):
    """HIP -> [flamsteed, greek key, superscript, constellation id]. Of two
    labels of one Greek letter the one with a superscript wins ("γ_Vel" and
    "γ2_Vel" give gamma-2); the components of a Flamsteed star ("7_Her_A",
    "7_Her_B") share its Greek letter."""
    out = {}
    components = {}
    # "α_CMa", "γ1_And", "22_And", "61_Cyg_B" (a component letter last).
    pattern = re.compile(r'^(?:(\d+)|([^\d_]+)(\d*))_([A-Za-z]{3})(_[A-Z])?$')
    for line in open(path, encoding='utf-8'):
        if '|' not in line:
            continue
        hip_text, label = line.strip().split('|', 1)
        m = pattern.match(label.strip())
        if not m or m.group(4).lower() not in ABRS:
            continue
        hip = int(hip_text)
        cid = ABRS.index(m.group(4).lower())
        d = out.setdefault(hip, [-1, -1, -1, cid])
        if d[3] != cid:
            continue
        if m.group(1):
            if d[0] == -1:
                d[0] = int(m.group(1))
            if m.group(5):
                components.setdefault((int(m.group(1)), cid), set()).add(hip)
        elif m.group(2) in GREEK:
            key = GREEK.index(m.group(2))
            sup = int(m.group(3)) if m.group(3) else -1
            if d[1] == -1 or (d[1] == key and d[2] == -1 and sup != -1):
                d[1], d[2] = key, sup
    for hip, number in FLAMSTEED_FIXES.items():
        if hip in out:
            out[hip][0] = number
    for (number, cid), hips in components.items():
        greek = [out[h][1:3] for h in sorted(hips) if out[h][1] != -1]
        for h in hips:
            if greek and out[h][1] == -1:
                out[h][1:3] = greek[0]
    # Latin-letter labels (b_Eri, A_Vel) are not kept: nothing is left of them.
    kept = {hip: d for hip, d in out.items() if d[0] != -1 or d[1] != -1}
    return kept, set().union(*components.values()) if components else set()


def unique_flamsteed(stars, designations, component_hips, log=None):
    """Each Flamsteed number of a constellation on one star, but for the
    components its labels name ("61_Cyg_B"): of several, the one with an HR
    number (the Flamsteed stars are all in the Bright Star Catalogue), else
    the brightest, keeps it."""
    holders = {}
    for i, s in enumerate(stars):
        d = designations.get(s['hip'])
        if d and d[0] != -1 and s['hip'] not in component_hips:
            holders.setdefault((d[0], d[3]), []).append((s['hr'] <= 0, i))
    for (number, cid), hs in holders.items():
        hs.sort()
        for _, i in hs[1:]:
            d = designations[stars[i]['hip']]
            if log:
                log(f'HIP {stars[i]["hip"]}: {number} {ABRS[cid]} is carried by HIP {stars[hs[0][1]]["hip"]}, dropped')
            d[0] = -1
            if d[1] == -1:
                del designations[stars[i]['hip']]


def read_common_names(path):
    out = {}
    pattern = re.compile(r'^\s*(\d+)\|_\("([^"]+)"\)')
    for line in open(path, encoding='utf-8'):
        m = pattern.match(line)
        if m and int(m.group(1)) not in out:
            out[int(m.group(1))] = m.group(2)
    return out


BSC = '/usr/share/xplanet/stars/BSC'


def read_bright_stars(path):
    """The Bright Star Catalogue as xplanet ships it: HR -> (J2000 unit
    vector, V magnitude, HD or -1, name). Its places are at epoch and
    equinox J2000, to 0.0001 degree in Dec and 0.0001 hour in RA (up to
    2.7" of rounding)."""
    out = {}
    for line in open(path, encoding='latin-1'):
        if line.startswith('#') or '"' not in line:
            continue
        head, name, tail = line.split('"')[:3]
        dec, ra, mag = (float(x) for x in head.split())
        rest = tail.split()
        hd = int(rest[1]) if len(rest) > 1 and int(rest[1]) > 0 else -1
        out[int(rest[0])] = (equatorial(ra, dec), mag, hd, ' '.join(name.split()))
    return out


def bright_places(cross, bright):
    """(HIP, component) -> the Bright Star Catalogue's J2000 place of the
    star of its HR number."""
    out = {}
    for hip, comp, _, hr in cross:
        if hr in bright:
            out.setdefault((hip, comp), bright[hr][0])
    return out


# The zoned star files of stellarium-data: each file holds the stars of one
# magnitude band, in zones of a geodesic grid made by splitting the faces of
# an icosahedron into four, `level` times. A file starts with eight i32
# (magic, record type, major and minor version, level, lowest magnitude and
# magnitude range in thousandths, magnitude steps), then the star count of
# each of the 20 * 4^level zones, then the 28-byte records zone by zone:
# u32 HIP (low 24 bits) and component (high 8 bits), i32 x0, i32 x1 (the
# offset on the zone's tangent plane), u8 B-V step, u8 magnitude step, u16
# spectral text (a line of stars_hip_sp_0v0_4.cat), i32 x 2 proper motion,
# i32 parallax in 1e-5 arcsec.
ZONE_FILES = ('stars_0_0v0_8.cat', 'stars_1_0v0_8.cat', 'stars_2_0v0_8.cat')
ZONE_MAGIC = 0x835f040a
ZONE_SPECTRA = 'stars_hip_sp_0v0_4.cat'
PHI = (1.0 + math.sqrt(5.0)) / 2.0
# The icosahedron of the grid (equatorial J2000 frame, +z north) and its 20
# faces in zone order, each with its corners in the order of its children.
ICOSAHEDRON = ((0, PHI, 1), (PHI, 1, 0), (1, 0, PHI), (0, PHI, -1), (PHI, -1, 0), (-1, 0, PHI),
               (0, -PHI, 1), (-PHI, 1, 0), (1, 0, -PHI), (0, -PHI, -1), (-PHI, -1, 0), (-1, 0, -PHI))
FACES = ((1, 4, 8), (4, 1, 2), (4, 2, 6), (2, 5, 6), (4, 9, 8), (6, 9, 4), (9, 6, 10), (6, 5, 10),
         (11, 8, 9), (9, 10, 11), (10, 7, 11), (7, 10, 5), (8, 11, 3), (7, 3, 11), (0, 3, 7), (7, 5, 0),
         (3, 1, 8), (3, 0, 1), (0, 2, 1), (5, 2, 0))
# B-V of a step: a line through the B-V that kstars-data gives the ~34,000
# stars both sources hold (residual within 0.05 for 80% of them).
BV_PER_STEP = 0.0378
BV_AT_ZERO = -0.628
# A star without a usable parallax is kept (at the fallback distance) only
# when it is seen by eye or carries a name or designation.
KEEP_WITHOUT_PARALLAX_MAG = 6.5


def unit(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n)


def zone_frames(level):
    """Per zone of a level: its centre and the two axes of its tangent plane
    (east and north, scaled so that an offset of 2^31 reaches that length)."""
    corners = [unit(v) for v in ICOSAHEDRON]
    tris = [tuple(corners[i] for i in f) for f in FACES]
    c0 = unit([sum(p[k] for p in tris[0]) for k in range(3)])
    cos_r = sum(a * b for a, b in zip(c0, tris[0][0]))
    scale = math.sqrt(1.0 - cos_r * cos_r) / cos_r / (1 << level) / 2.0 ** 31
    for _ in range(level):
        split = []
        for a, b, c in tris:
            ab, bc, ca = unit([x + y for x, y in zip(a, b)]), unit([x + y for x, y in zip(b, c)]), \
                unit([x + y for x, y in zip(c, a)])
            split += [(a, ab, ca), (ab, b, bc), (ca, bc, c), (bc, ca, ab)]
        tris = split
    frames = []
    for t in tris:
        c = unit([sum(p[k] for p in t) for k in range(3)])
        e = unit((-c[1], c[0], 0.0))
        n = (c[1] * e[2] - c[2] * e[1], c[2] * e[0] - c[0] * e[2], c[0] * e[1] - c[1] * e[0])
        frames.append((c, tuple(x * scale for x in e), tuple(x * scale for x in n)))
    return frames


def read_zoned(star_dir):
    """(HIP, component) -> [equatorial unit vector, parallax mas, magnitude,
    B-V, spectral text] for every Hipparcos star of the zoned files; the
    component is the high byte of the record's number (0 for a single star)."""
    spectra = open(os.path.join(star_dir, ZONE_SPECTRA), 'rb').read().decode('utf-8', 'replace').split('\n')
    out = {}
    for name in ZONE_FILES:
        path = os.path.join(star_dir, name)
        data = open(path, 'rb').read()
        if len(data) < 32:
            raise SystemExit(f'{path}: too short')
        magic, kind, _, _, level, mag_min, mag_range, mag_steps = struct.unpack_from('<Iiiiiiii', data)
        if magic != ZONE_MAGIC or kind != 0 or not 0 <= level <= 6 or mag_steps <= 0:
            raise SystemExit(f'{path}: not a zoned star file of Hipparcos records')
        zones = 20 * 4 ** level
        counts = struct.unpack_from(f'<{zones}I', data, 32)
        offset = 32 + 4 * zones
        if offset + 28 * sum(counts) != len(data):
            raise SystemExit(f'{path}: zone counts do not match the file size')
        mag0, mag_step = mag_min / 1000.0, mag_range / 1000.0 / mag_steps
        records = struct.iter_unpack('<IiiBBHiii', data[offset:])
        for (c, e, n), count in zip(zone_frames(level), counts):
            for _ in range(count):
                hip_c, x0, x1, bv, mag, sp, _, _, plx = next(records)
                key = (hip_c & 0xffffff, hip_c >> 24)
                mag = mag0 + mag * mag_step
                if key[0] == 0 or (key in out and out[key][2] <= mag):
                    continue
                u = unit((c[0] + x0 * e[0] + x1 * n[0], c[1] + x0 * e[1] + x1 * n[1], c[2] + x0 * e[2] + x1 * n[2]))
                out[key] = [u, plx / 100.0, mag, BV_AT_ZERO + BV_PER_STEP * bv,
                            spectra[sp].strip() if sp < len(spectra) else '']
    return out


# Positions are brought to the catalogue's epoch with their proper motion.
# The zoned files hold most stars at the Hipparcos epoch and some at J2000:
# a star that kstars-data also holds (at the Hipparcos epoch) is taken to be
# at the epoch where the two agree; one it does not hold, at the Hipparcos
# epoch, as most are.
HIP_EPOCH = 1991.25
# Zoned records kstars-data does not hold that sit at J2000 already (their
# published J2000 positions agree within 0.5" unmoved): (HIP, component).
ZONED_AT_J2000 = {(87937, 0), (24186, 0), (71683, 1), (71681, 2), (1475, 0), (54035, 0)}
# Zoned records no rule decides that sit at J1991.25 (moved, they agree with
# their published J2000 places within 1"): Lacaille 9352.
ZONED_AT_HIP_EPOCH = {(114046, 0)}
CATALOGUE_EPOCH = 2000.0
MAS = math.radians(1.0 / 3.6e6)
# A record of kstars-data farther than this from the star its HD names is
# another star (a wrong cross-identification), in arcseconds.
MATCH_ARCSEC = 60.0
# An HD or HR number lies within this of the star that carries it: a
# neighbour component 15" away is another star (arcseconds).
ID_ARCSEC = 10.0
# A number whose Bright Star Catalogue star differs from the star carrying
# it by more than this names another star (HIP 10687, 8.55, carries the HR of
# a star of 6.7), magnitudes.
ID_MAG = 1.5


def moved(u, pm, years):
    """A unit vector moved by a proper motion (mas/yr, RA times cos Dec and
    Dec) over some years."""
    if not years or pm is None:
        return u
    h = math.hypot(u[0], u[1])
    east = (-u[1] / h, u[0] / h, 0.0) if h > 1e-12 else (0.0, 1.0, 0.0)
    north = (u[1] * east[2] - u[2] * east[1], u[2] * east[0] - u[0] * east[2], u[0] * east[1] - u[1] * east[0])
    k = MAS * years
    return unit(tuple(u[i] + k * (pm[0] * east[i] + pm[1] * north[i]) for i in range(3)))


def separation(a, b):
    """The angle between two unit vectors, arcseconds."""
    chord = math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))
    return math.degrees(2.0 * math.asin(min(1.0, chord / 2.0))) * 3600.0


def combined_magnitude(mags):
    if len(mags) == 1:
        return mags[0]
    return -2.5 * math.log10(sum(10.0 ** (-0.4 * m) for m in mags))


def system_light(zoned_mags, record_mags, log=None):
    """The magnitudes of the components of one Hipparcos number and their
    light together, from their zoned magnitudes and the magnitudes of their
    joined kstars-data records (None for none). A record's magnitude is
    taken where it is within KEEP_ZONED_MAG of the zoned one; a record of
    one component holding the light of the pair (gamma Vir: 2.74 on A, whose
    zoned record gives 3.40) gives the light of all, which is not added to
    its companions a second time; farther off, the zoned magnitude stays."""
    zoned_light = combined_magnitude(zoned_mags)
    mags, pair_light = [], None
    for z, r in zip(zoned_mags, record_mags):
        if r is None:
            mags.append(z)
        elif len(zoned_mags) > 1 and abs(r - zoned_light) < abs(r - z):
            pair_light = r if pair_light is None else min(pair_light, r)
            mags.append(r)
        elif abs(r - z) <= KEEP_ZONED_MAG:
            mags.append(r)
        else:
            if log:
                log(f'kstars-data gives {r:.2f}, the zoned record {z:.2f}: the latter kept')
            mags.append(z)
    return mags, pair_light if pair_light is not None else combined_magnitude(mags)


class SkyIndex:
    """Unit vectors by cell, for the nearest one to a direction."""
    CELL = 1e-3  # radians, more than MATCH_ARCSEC

    def __init__(self, items):
        self.cells = {}
        for key, u in items:
            self.cells.setdefault(self.cell(u), []).append((key, u))

    def cell(self, u):
        return tuple(int(math.floor(c / self.CELL)) for c in u)

    def within(self, u, limit_arcsec):
        """Keys of the vectors within a limit (below CELL) of a direction."""
        cx, cy, cz = self.cell(u)
        return [key for dx in (-1, 0, 1) for dy in (-1, 0, 1) for dz in (-1, 0, 1)
                for key, v in self.cells.get((cx + dx, cy + dy, cz + dz), ()) if separation(u, v) <= limit_arcsec]

    def nearest(self, u, limit_arcsec, skip=()):
        cx, cy, cz = self.cell(u)
        best = None
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for dz in (-1, 0, 1):
                    for key, v in self.cells.get((cx + dx, cy + dy, cz + dz), ()):
                        if key in skip:
                            continue
                        sep = separation(u, v)
                        if sep <= limit_arcsec and (best is None or sep < best[0]):
                            best = (sep, key)
        return best


# A kstars-data record lying within this of a zoned star (at either epoch)
# is that star, whatever the HD of the cross-identification says, arcseconds.
SAME_STAR_ARCSEC = 2.0
# A record without an HD number joins a star this close in magnitude only,
# and one with an HD this close (more than the light of a pair held as one
# record adds; 94 Aqr's HD also names its companion, two magnitudes fainter).
NO_HD_MAG = 0.5
JOIN_MAG = 1.0
# A joined record's magnitude is taken when it is within this of the zoned
# one (steps of 0.05); farther, it is another component's light or another
# band (beta-2 Cyg: 4.68 against 5.10 zoned and 5.11 in the Bright Star
# Catalogue) and the zoned magnitude stays.
KEEP_ZONED_MAG = 0.3
# A star moving less than this between the two epochs is left where its
# record places it, arcseconds.
EPOCH_UNDECIDED_ARCSEC = 0.5


def join_kstars(zoned, cross, records, pms):
    """(HIP, component) -> index of its kstars-data record. A record joins
    the zoned star within SAME_STAR_ARCSEC of it (at either epoch) when the
    cross-identification puts its HD on that star or on one within
    MATCH_ARCSEC (two neighbours with their numbers swapped); a record
    without an HD (Izar A, mu Cas, 82 Eri) or with one the
    cross-identifications lack (Albireo, 7 Peg) joins the star within
    SAME_STAR_ARCSEC of it whose magnitude is within NO_HD_MAG of its own;
    of several records, the first (namedstars.dat comes first)."""
    hd_hips = {}
    for hip, _, hd, _ in cross:
        if hd > 0:
            hd_hips.setdefault(hd, set()).add(hip)
    index = SkyIndex((key, z[0]) for key, z in zoned.items())
    joined = {}
    span = CATALOGUE_EPOCH - HIP_EPOCH
    for i, rec in enumerate(records):
        hips = hd_hips.get(rec[3])
        k = equatorial(rec[0], rec[1])
        best = None
        for place in (k, moved(k, (rec[7], rec[8]), span)):
            found = index.nearest(place, SAME_STAR_ARCSEC, joined)
            if found and (best is None or found[0] < best[0]):
                best = found
        if best is None:
            continue
        key = best[1]
        if abs(zoned[key][2] - rec[4]) > (NO_HD_MAG if not hips else JOIN_MAG):
            continue
        if hips and key[0] not in hips and not any(
                separation(zoned[key][0], z[0]) <= MATCH_ARCSEC
                for h in hips for c in range(8) for z in [zoned.get((h, c))] if z):
            continue
        joined[key] = i
    return joined


def zoned_at_epoch(zoned, joined, records, pms, bright=None, counts=None):
    """The zoned positions brought to J2000: (HIP, component) -> unit vector.

    Both star packages mix the two epochs, record by record, and say so
    nowhere; the epoch of a zoned record is taken from the first of:
      - ZONED_AT_J2000 (checked by hand);
      - its kstars-data record when the two differ by the motion between the
        epochs: the zoned one is then at J2000 (in every such pair the
        Bright Star Catalogue decides, the zoned record is the J2000 one);
      - the Bright Star Catalogue's J2000 place of the star (`bright`: HIP
        and component -> unit vector) when the star is in it;
      - else J2000, the epoch of most records of both packages: of the
        zoned stars in the Bright Star Catalogue moving 0.15"/yr or more
        that the rules before do not decide, about three in four (mu Cas
        and 82 Eri among them, whose kstars-data records without an HD
        number are at J2000 too; omicron-2 Eri's record without an HD is
        at J1991.25, so such a record decides nothing).
    A record that agrees with its kstars-data record at either epoch tells
    nothing: the two packages are then at the same epoch, either one.
    `counts`, when given, gets the number of records decided by each rule."""
    out = {}
    span = CATALOGUE_EPOCH - HIP_EPOCH
    bright = bright or {}
    for key, z in zoned.items():
        pm = pms.get(key[0])
        rule = 'default J2000'
        years = 0.0
        k = None
        if key in joined:
            rec = records[joined[key]]
            if pm is None:
                pm = (rec[7], rec[8])
            k = equatorial(rec[0], rec[1])
        motion = math.hypot(*pm) * span / 1000.0 if pm else 0.0
        if key in ZONED_AT_J2000 or key in ZONED_AT_HIP_EPOCH:
            rule = 'checked by hand'
            years = span if key in ZONED_AT_HIP_EPOCH else 0.0
        elif motion < EPOCH_UNDECIDED_ARCSEC:
            rule = 'slow (either epoch within the limit)'
        elif k is not None and separation(z[0], moved(k, pm, span)) < separation(z[0], k):
            rule = 'kstars-data one epoch apart'
        elif key in bright:
            rule = 'Bright Star Catalogue'
            b = bright[key]
            if separation(moved(z[0], pm, span), b) < separation(z[0], b):
                years = span
        out[key] = moved(z[0], pm, years)
        if counts is not None:
            counts[rule] = counts.get(rule, 0) + 1
    return out


def position(u, dist_space16):
    """An equatorial unit vector at a distance, in the catalogue's frame."""
    x = u[0]
    y = u[2] * COS_OBL - u[1] * SIN_OBL
    z = u[2] * SIN_OBL + u[1] * COS_OBL
    return x * dist_space16, y * dist_space16, z * dist_space16


def equatorial(ra_h, dec_deg):
    a, d = math.radians(ra_h * 15.0), math.radians(dec_deg)
    return (math.cos(a) * math.cos(d), math.sin(a) * math.cos(d), math.sin(d))


def clean(text):
    for bad in FORBIDDEN:
        if bad in text:
            return ''
    return text


def build(kstars, stellarium, log=None, bsc=BSC, counts=None, keep_places=False):
    """Every Hipparcos star of the zoned files with a usable parallax (and
    the others seen by eye or named), brightest first, at J2000, joined with
    kstars-data (finer magnitude and B-V, names) on HIP and component."""
    star_dir = os.path.join(stellarium, 'stars', 'default')
    zoned = read_zoned(star_dir)
    pms = read_proper_motions(os.path.join(star_dir, 'hip_pm.dat'))
    cross = read_cross_ids(os.path.join(star_dir, 'cross-id.dat'))
    designations, component_hips = read_designations(os.path.join(star_dir, 'name.fab'))
    common = read_common_names(os.path.join(stellarium, 'skycultures', 'western', 'star_names.fab'))
    named = read_kstars(os.path.join(kstars, 'namedstars.dat'))
    long_names = read_names(os.path.join(kstars, 'starnames.dat'), len(named))
    records = named + read_kstars(os.path.join(kstars, 'unnamedstars.dat'))
    joined = join_kstars(zoned, cross, records, pms)
    bright = bright_places(cross, read_bright_stars(bsc)) if bsc else {}
    at_epoch = zoned_at_epoch(zoned, joined, records, pms, bright, counts)

    by_hip = {}
    for key in zoned:
        by_hip.setdefault(key[0], []).append(key)
    ids = identifiers(records, joined, at_epoch)
    hr_places = {hr: [b[0]] for hr, b in read_bright_stars(bsc).items()} if bsc else {}
    stars = []
    for hip, keys in by_hip.items():
        # Per component: the kstars-data values where joined, else the zoned ones.
        comps = []
        mags, light = system_light([zoned[key][2] for key in keys],
                                   [records[joined[key]][4] if key in joined else None for key in keys],
                                   lambda m: log and log(f'HIP {hip}: {m}'))
        for key, mag in zip(keys, mags):
            u, plx, _, bv, sp = zoned[key]
            long_name = ''
            if key in joined:
                i = joined[key]
                rec = records[i]
                bv, sp = rec[5], sp or rec[6]
                long_name = long_names[i] if i < len(named) else ''
            comps.append((mag, key, plx, bv, sp, long_name))
        comps.sort()
        mag, key, plx, bv, sp, _ = comps[0]
        rec_hd = records[joined[key]][3] if key in joined else -1
        # The catalogue holds the components under one number as one point:
        # the brightest one's place and colour, the light of all.
        mag = light
        name = common.get(hip, '') or next((c[5] for c in comps if c[5]), '')
        usable = plx >= 1.0
        if not usable and mag > KEEP_WITHOUT_PARALLAX_MAG and not name and hip not in designations:
            continue
        pc = 1000.0 / plx if usable else FALLBACK_PC
        stars.append(dict(pos=position(at_epoch[key], pc * PC_SPACE16), absmag=mag - 5.0 * math.log10(pc) + 5.0,
                          bv=bv, hip=hip, comp=key[1], hd=-1, hr=-1, sp=clean(sp), name=clean(name), appmag=mag,
                          u=at_epoch[key], rec_hd=rec_hd))
    stars.sort(key=lambda s: (s['appmag'], s['hip']))
    assign_identifiers(stars, cross, ids, log, hr_places,
                       {hr: b[1] for hr, b in read_bright_stars(bsc).items()} if bsc else None,
                       read_doubles(os.path.join(star_dir, 'wds_hip_part.dat')))
    unique_flamsteed(stars, designations, component_hips, log)
    if not keep_places:
        for s in stars:
            del s['u'], s['comp'], s['rec_hd']
    sun = dict(pos=(0.0, 0.0, 0.0), absmag=4.83, bv=0.65, hip=-1, hd=-1, hr=-1, sp='G2V', name='', appmag=-26.7)
    return [sun] + stars, designations


def identifiers(records, joined, at_epoch):
    """HD -> the J2000 places of the stars of that HD: of a kstars-data
    record joined to a zoned star, that star's place; of another, its place
    at both epochs (the package mixes them)."""
    out = {}
    joined_at = {i: key for key, i in joined.items()}
    span = CATALOGUE_EPOCH - HIP_EPOCH
    for i, rec in enumerate(records):
        if rec[3] <= 0:
            continue
        if i in joined_at:
            out.setdefault(rec[3], []).append(at_epoch[joined_at[i]])
        else:
            k = equatorial(rec[0], rec[1])
            out.setdefault(rec[3], []).extend([k, moved(k, (rec[7], rec[8]), span)])
    return out


def assign_identifiers(stars, cross, hd_places, log=None, hr_places=None, hr_mags=None, pairs=None):
    """Gives each star the HD and HR of the records at its place: the HD of
    its kstars-data record (`rec_hd`, joined at its place) where it has one,
    else the HD of its cross-identification line (the line of its
    component, else of the whole system, else its first line), and the HR
    of that line. A number whose places (`hd_places`, `hr_places`: number
    -> J2000 unit vectors) lie nearer another catalogue star (within
    ID_ARCSEC), or all farther than ID_ARCSEC from the star, goes to the
    catalogue star nearest them within ID_ARCSEC (two
    neighbours with swapped numbers) or, with none, is dropped; of several
    stars claiming one number the one nearest its place keeps it (the
    brightest when it has no place), so every number is on one star. An
    HR whose star (`hr_mags`: HR -> magnitude) is more than ID_MAG brighter
    or fainter names another star: it and the line's HD are dropped. A
    component of a double star (`pairs`: HIP -> separation, arcseconds) may
    lie that much farther from its numbers' places, which may be of the
    other component or of the pair's light."""
    lines = {}
    for hip, comp, hd, hr in cross:
        lines.setdefault(hip, []).append((comp, hd, hr))
    hr_places = hr_places or {}
    index = SkyIndex((idx, s['u']) for idx, s in enumerate(stars))
    claims = {'HD': {}, 'HR': {}}

    def owner_of(idx, kind, value, places):
        s = stars[idx]
        if not places:
            return idx, (ID_ARCSEC, idx)
        own = min(separation(s['u'], p) for p in places)
        found = None
        for place in places:
            f = index.nearest(place, ID_ARCSEC)
            if f and (found is None or f[0] < found[0]):
                found = f
        if (found is None or found[1] == idx or found[0] >= own) and \
                own <= ID_ARCSEC + (pairs or {}).get(s['hip'], 0.0):
            return idx, (own, idx)
        if found is None:
            if log:
                log(f'HIP {s["hip"]}: {kind} {value} lies {own / 3600.0:.2f} deg away, dropped')
            return None, None
        if log:
            log(f'HIP {s["hip"]}: {kind} {value} lies at HIP {stars[found[1]]["hip"]}, moved there')
        return found[1], (found[0], idx)

    for idx, s in enumerate(stars):
        ls = lines.get(s['hip'], [])
        line = next((l for l in ls if l[0] == s['comp']), None) or next((l for l in ls if l[0] == 0), None) \
            or (ls[0] if ls else (s['comp'], -1, -1))
        _, hd, hr = line
        if hr > 0 and hr_mags and hr in hr_mags and abs(hr_mags[hr] - s['appmag']) > ID_MAG:
            if log:
                log(f'HIP {s["hip"]}: HR {hr} and HD {hd} name a star of magnitude {hr_mags[hr]:.2f}, dropped')
            hd = hr = -1
        rec_hd = s.get('rec_hd', -1)
        if rec_hd > 0:
            if hd > 0 and hd != rec_hd and log:
                log(f'HIP {s["hip"]}: HD {hd} of the cross-identifications, HD {rec_hd} at its place')
            claims['HD'].setdefault(rec_hd, []).append(((0.0, idx), idx))
        elif hd > 0:
            owner, rank = owner_of(idx, 'HD', hd, hd_places.get(hd))
            if owner is not None:
                claims['HD'].setdefault(hd, []).append((rank, owner))
        if hr > 0:
            owner, rank = owner_of(idx, 'HR', hr, hr_places.get(hr))
            if owner is not None:
                claims['HR'].setdefault(hr, []).append((rank, owner))
    for kind, by_value in claims.items():
        field = kind.lower()
        taken = set()
        for value, cl in sorted(by_value.items(), key=lambda kv: min(kv[1])):
            cl.sort()
            winner = next((o for _, o in cl if o not in taken), None)
            if winner is None:
                continue
            taken.add(winner)
            stars[winner][field] = value
            for _, o in cl:
                if o != winner and log:
                    log(f'HIP {stars[o]["hip"]}: {kind} {value} is carried by HIP {stars[winner]["hip"]}, dropped')


def num(v):
    """A number in the catalogue text's general form; NaN for none."""
    if v is None or (isinstance(v, float) and math.isnan(v)):
        return 'NaN'
    if isinstance(v, int):
        return str(v)
    return format(v, '.7g')


def system_text(path):
    """The star-system text of the systems file (see sky/StarsDataNode.h)."""
    import json
    systems = json.load(open(path, encoding='utf-8'))['systems']
    records = []

    def walk(node, parent):
        serial = len(records)
        is_star = 'star' in node
        name = node.get('star') if is_star else node.get('name', '')
        for text in (name, node.get('spec', '')):
            if clean(text) != text:
                raise SystemExit(f'{path}: {text!r} holds a delimiter')
        values = [str(serial), str(parent), '1' if is_star else '0', name, '', str(node.get('hip', -1)), '-1',
                  node.get('spec', ''), num(node.get('absMag')), num(node.get('bv')), 'NaN', 'NaN', '', '']
        star = ''
        if is_star:
            star = '<VAR>'.join([num(node.get('radius')), num(node.get('mass')), '', '1', '1',
                                 num(node.get('temperature'))])
        orbit = ''
        if 'orbit' in node:
            o = node['orbit']
            orbit = '<VAR>'.join([num(o['period']), num(o['smAxisArcsec']), '', num(o['eccentricity']),
                                  num(o['inclination']), num(o['node']), num(o['periastronYear']),
                                  num(o['periastronArgument'])])
        records.append('<VAR>'.join(values) + '<BLOCK>' + star + '<BLOCK>' + orbit)
        for child in node.get('children', []):
            walk(child, serial)

    for system in systems:
        walk(system, -1)
    return '<NODE>'.join(records)


def write(path, stars, designations, systems_text=''):
    spec_types = []
    spec_key = {}
    for s in stars:
        if s['sp'] and s['sp'] not in spec_key:
            spec_key[s['sp']] = len(spec_types)
            spec_types.append(s['sp'])
    names = [(i, s['name']) for i, s in enumerate(stars) if s['name']]
    bf = [(i, designations[s['hip']]) for i, s in enumerate(stars) if s['hip'] in designations]
    # Principal stars: the named ones, brightest first.
    primary = sorted((i for i, _ in names if i > 0), key=lambda i: stars[i]['appmag'])
    out = bytearray(MAGIC)
    out += struct.pack('<IIIII', len(stars), len(spec_types), len(names), len(bf), len(primary))
    for s in stars:
        out += struct.pack('<fffffiiii', *s['pos'], s['absmag'], s['bv'], s['hip'], s['hd'], s['hr'],
                           spec_key.get(s['sp'], -1))
    for text in spec_types:
        raw = text.encode('utf-8')
        out += struct.pack('<H', len(raw)) + raw
    for i, text in names:
        raw = text.encode('utf-8')
        out += struct.pack('<iH', i, len(raw)) + raw
    for i, d in bf:
        out += struct.pack('<ihhhh', i, *d)
    for i in primary:
        out += struct.pack('<i', i)
    raw = systems_text.encode('utf-8')
    out += struct.pack('<I', len(raw)) + raw
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(out)
    os.replace(tmp, path)


def read_zones(path):
    """The B1875 zone table: [lower RA h, upper RA h, lower Dec deg, constellation id]."""
    def sexagesimal(text):
        sign = -1.0 if text.startswith('-') else 1.0
        parts = [float(x) for x in text.lstrip('+-').split(':')]
        return sign * sum(v / 60.0 ** i for i, v in enumerate(parts))
    zones = []
    for line in open(path, encoding='utf-8'):
        parts = line.split()
        if not parts:
            continue
        if len(parts) != 4 or parts[3].lower() not in ABRS:
            raise SystemExit(f'{path}: bad zone line {line!r}')
        zones.append([round(sexagesimal(parts[0]), 6), round(sexagesimal(parts[1]), 6),
                      round(sexagesimal(parts[2]), 6), ABRS.index(parts[3].lower())])
    return zones


def figures(path, stars):
    """Per constellation id: the figure as star ids, -1 between polylines,
    with the centre and radius of the figure stars (units of 1e16 m) and the
    apparent centre (unit direction) and radius (chord on the unit sphere)."""
    hip_to_id = {}
    for i, s in enumerate(stars):
        if s['hip'] > 0 and s['hip'] not in hip_to_id:
            hip_to_id[s['hip']] = i
    out = {}
    for line in open(path, encoding='utf-8'):
        parts = line.split()
        if len(parts) < 2 or parts[0].lower() not in ABRS:
            continue
        cid = ABRS.index(parts[0].lower())
        hips = [int(x) for x in parts[2:]]
        keys = out.setdefault(cid, [])
        for a, b in zip(hips[0::2], hips[1::2]):
            if a not in hip_to_id or b not in hip_to_id:
                continue
            ia, ib = hip_to_id[a], hip_to_id[b]
            if keys and keys[-1] == ia:
                keys.append(ib)
            else:
                if keys:
                    keys.append(-1)
                keys += [ia, ib]
    result = []
    for cid in range(len(ABRS)):
        keys = out.get(cid, [])
        ids = sorted({k for k in keys if k >= 0})
        entry = {'id': cid, 'lines': keys}
        if ids:
            pts = [stars[i]['pos'] for i in ids]
            centre = [sum(p[k] for p in pts) / len(pts) for k in range(3)]
            radius = max(math.dist(p, centre) for p in pts)
            units = [[c / math.hypot(*p) for c in p] for p in pts]
            mean = [sum(u[k] for u in units) / len(units) for k in range(3)]
            length = math.hypot(*mean)
            apparent = [c / length for c in mean] if length > 0 else [0.0, 0.0, 1.0]
            entry.update(centerM16=[round(c, 5) for c in centre], radiusM16=round(radius, 5),
                         apparentCenter=[round(c, 7) for c in apparent],
                         apparentRadius=round(max(math.dist(u, apparent) for u in units), 7))
        result.append(entry)
    return result


def write_constellations(path, stars, stellarium):
    import json
    data = {
        'zones': read_zones(os.path.join(stellarium, 'data', 'constellations_spans.dat')),
        'constellations': figures(os.path.join(stellarium, 'skycultures', 'western', 'constellationship.fab'),
                                  stars),
    }
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        json.dump(data, f, separators=(',', ':'))
    os.replace(tmp, path)


# The most a built star may lie from its J2000 place in the second source,
# arcseconds, and the most its magnitude may differ from that source's.
CHECK_ARCSEC = 6.0
CHECK_MAG = 0.3
# A magnitude both star packages give within this is theirs, whatever the
# Bright Star Catalogue says (the zoned magnitudes come in steps of 0.05
# with a colour term of about 0.1 (B-V) left in them).
SOURCES_AGREE_MAG = 0.25
SOURCES_AGREE_ARCSEC = 1.0


def read_variables(path):
    """HIP numbers of the variable stars (gcvs_hip_part.dat) with their
    GCVS names."""
    out = {}
    for line in open(path, encoding='utf-8'):
        parts = line.rstrip('\n').split('\t')
        if line.startswith('#') or len(parts) < 2 or not parts[0].strip().isdigit():
            continue
        out[int(parts[0])] = parts[1].strip()
    return out


# Stars the check lets lie off the Bright Star Catalogue's place, with the
# reason (looked at one by one).
CHECKED_APART = {
    71681: 'alpha Cen B moves on its 80-year orbit about A, about 0.5"/yr beside the pair\'s proper motion, and '
           'the two catalogues place it at different dates of that orbit',
    104214: '61 Cyg A, 31" from B on a 680-year orbit: the Bright Star Catalogue\'s place lies 16" from the '
            'Hipparcos one at either epoch',
    115125: '94 Aqr, a pair 13" apart: hip_pm.dat gives it no proper motion and the zoned record lies 15" from '
            'the Bright Star Catalogue\'s place of A',
}


def read_doubles(path):
    """HIP -> the separation of its pair (wds_hip_part.dat), arcseconds."""
    out = {}
    for line in open(path, encoding='utf-8'):
        parts = line.split()
        if line.startswith('#') or len(parts) < 5:
            continue
        try:
            out[int(parts[0])] = max(out.get(int(parts[0]), 0.0), float(parts[4]))
        except ValueError:
            continue
    return out


# Bright Star Catalogue stars this close to a catalogue star add their light
# to its magnitude (the catalogue holds a close pair as one point; the
# Bright Star Catalogue gives its components apart), arcseconds.
PAIR_ARCSEC = 30.0


def check_catalogue(kstars, stellarium, bsc=BSC, out=print):
    """Compares every star of the built catalogue with the Bright Star
    Catalogue (xplanet's copy; J2000 places and V magnitudes), whose places
    and magnitudes the catalogue does not take (the build reads it only for
    the epoch of a record neither star package decides, and to check HR
    numbers):
      - a star lies within CHECK_ARCSEC of the place of its HR number (else
        of the Bright Star Catalogue star of its HD number); a component of
        a double star (wds_hip_part.dat) may lie off by its pair's
        separation more, since the two catalogues may place either
        component or the pair's light, and is listed;
      - its magnitude is within CHECK_MAG of the light of the Bright Star
        Catalogue stars within PAIR_ARCSEC that no other catalogue star
        carries (variables of gcvs_hip_part.dat excepted and listed);
      - a star carrying an HD number lies within ID_ARCSEC of a place of
        that number (in either source);
    a star the Bright Star Catalogue does not hold is compared with its
    kstars-data record (at the nearer of the two epochs, since that package
    mixes them). Exit code 1 when any star fails."""
    star_dir = os.path.join(stellarium, 'stars', 'default')
    counts = {}
    stars, _ = build(kstars, stellarium, bsc=bsc, counts=counts, keep_places=True)
    stars = stars[1:]
    bright = read_bright_stars(bsc)
    variables = read_variables(os.path.join(star_dir, 'gcvs_hip_part.dat'))
    doubles = read_doubles(os.path.join(star_dir, 'wds_hip_part.dat'))
    records = read_kstars(os.path.join(kstars, 'namedstars.dat')) + read_kstars(os.path.join(kstars, 'unnamedstars.dat'))
    span = CATALOGUE_EPOCH - HIP_EPOCH
    hr_of_hd = {b[2]: hr for hr, b in sorted(bright.items(), reverse=True) if b[2] > 0}
    carried = {s['hr'] for s in stars if s['hr'] > 0}
    bright_index = SkyIndex((hr, b[0]) for hr, b in bright.items())
    hd_places = {}
    for hr, (u, _, hd, _) in bright.items():
        if hd > 0:
            hd_places.setdefault(hd, []).append(u)
    by_hd = {}
    for i, rec in enumerate(records):
        if rec[3] > 0:
            k = equatorial(rec[0], rec[1])
            hd_places.setdefault(rec[3], []).extend([k, moved(k, (rec[7], rec[8]), span)])
            by_hd.setdefault(rec[3], []).append(i)
    zoned = read_zoned(star_dir)
    comps = {}
    for key, z in zoned.items():
        comps.setdefault(key[0], []).append(z)
    for hip, zs in comps.items():
        if len(zs) > 1:
            doubles[hip] = max(doubles.get(hip, 0.0), max(separation(a[0], b[0]) for a in zs for b in zs))
    def ks_sep(s):
        """The star's offset from its kstars-data record at the nearer epoch."""
        return min([min(separation(s['u'], k), separation(s['u'], moved(k, (records[i][7], records[i][8]), span)))
                    for i in by_hd.get(s['hd'], []) for k in [equatorial(records[i][0], records[i][1])]]
                   or [math.inf])

    failed, excepted = [], []
    compared = with_bright = 0
    worst = (0.0, '')
    for s in stars:
        name = f'{s["name"] or "HIP " + str(s["hip"])} (HIP {s["hip"]})'
        hr = s['hr'] if s['hr'] in bright else hr_of_hd.get(s['hd'])
        if hr is not None:
            compared += 1
            with_bright += 1
            sep = separation(s['u'], bright[hr][0])
            pair = doubles.get(s['hip'], 0.0)
            if sep > CHECK_ARCSEC:
                line = f'{name}, HR {hr}: {sep:.1f}" from its J2000 place'
                if s['hip'] in CHECKED_APART:
                    excepted.append(f'{line} ({CHECKED_APART[s["hip"]]})')
                elif sep <= CHECK_ARCSEC + pair:
                    excepted.append(f'{line} (a double star {pair:g}" apart)')
                elif ks_sep(s) <= SOURCES_AGREE_ARCSEC:
                    excepted.append(f'{line} (both star packages agree within {SOURCES_AGREE_ARCSEC:g}")')
                else:
                    failed.append(line)
            else:
                worst = max(worst, (sep, name))
            near = [h for h in bright_index.within(s['u'], PAIR_ARCSEC) if h == hr or h not in carried]
            light = combined_magnitude([bright[h][1] for h in near] or [bright[hr][1]])
            if abs(light - s['appmag']) > CHECK_MAG:
                line = (f'{name}, HR {hr}: magnitude {s["appmag"]:.2f}, the Bright Star Catalogue {light:.2f}'
                        f' (HR {", ".join(str(h) for h in sorted(near))})')
                zoned_light = combined_magnitude([z[2] for z in comps.get(s['hip'], [])] or [s['appmag']])
                if s['hip'] in variables:
                    excepted.append(f'{line} (variable {variables[s["hip"]]})')
                elif pair:
                    excepted.append(f'{line} (a double star {pair:g}" apart: the catalogues count its components '
                                    f'differently)')
                elif abs(zoned_light - s['appmag']) <= SOURCES_AGREE_MAG:
                    excepted.append(f'{line} (both star packages agree within {SOURCES_AGREE_MAG:g})')
                else:
                    failed.append(line)
        elif s['hd'] > 0 and s['hd'] in by_hd:
            compared += 1
            sep = min(min(separation(s['u'], k), separation(s['u'], moved(k, (records[i][7], records[i][8]), span)))
                      for i in by_hd[s['hd']] for k in [equatorial(records[i][0], records[i][1])])
            if sep > CHECK_ARCSEC + doubles.get(s['hip'], 0.0):
                failed.append(f'{name}, HD {s["hd"]}: {sep:.1f}" from its kstars-data place')
        if s['hd'] > 0:
            places = hd_places.get(s['hd'], [])
            off = min((separation(s['u'], p) for p in places), default=0.0)
            if off > ID_ARCSEC + doubles.get(s['hip'], 0.0):
                failed.append(f'{name}: HD {s["hd"]} lies {off:.1f}" away')
    out(f'{len(stars)} stars, {compared} compared, {with_bright} with the Bright Star Catalogue (largest '
        f'offset of a single star {worst[0]:.2f}", {worst[1]}); epochs decided by: '
        + ', '.join(f'{k} {v}' for k, v in sorted(counts.items())))
    for line in excepted:
        out(f'  excepted: {line}')
    for line in failed:
        out(f'  FAILS: {line}')
    out(f'{len(failed)} stars fail, {len(excepted)} excepted')
    return 0 if not failed else 1


# The stars of the test fixture: the brightest, the nearest systems, the
# figure of Orion, one star known by its designation only and one by its
# number only.
FIXTURE_HIP = (32349, 30438, 71683, 71681, 70890, 69673, 91262, 24608, 24436, 37279, 27989, 11767, 87937,
               104214, 104217, 25336, 26727, 26311, 25930, 27366, 26207, 8102, 102098, 97649, 7588, 841, 1)


def main():
    args = sys.argv[1:]
    if not args:
        raise SystemExit(__doc__)
    if args[0] == '--check':
        sys.exit(check_catalogue(KSTARS, STELLARIUM))
    out = args[0]
    kstars = args[args.index('--kstars') + 1] if '--kstars' in args else KSTARS
    stellarium = args[args.index('--stellarium') + 1] if '--stellarium' in args else STELLARIUM
    systems = args[args.index('--systems') + 1] if '--systems' in args else SYSTEMS
    stars, designations = build(kstars, stellarium)
    if '--hip' in args:
        keep = {int(x) for x in args[args.index('--hip') + 1].split(',') if x.strip()}
        stars = [s for s in stars if s['hip'] == -1 or s['hip'] in keep]
    write(out, stars, designations, system_text(systems))
    if '--constellations' in args:
        write_constellations(args[args.index('--constellations') + 1], stars, stellarium)


if __name__ == '__main__':
    main()
