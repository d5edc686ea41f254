#!/usr/bin/env python3
"""Builds the star catalogue file the program loads (stars.cat) from Debian
packages:

  stellarium-data  usr/share/stellarium/stars/default/stars_[012]_0v0_8.cat
                   (the zoned Hipparcos files: 118,000 Hipparcos stars to
                   about magnitude 9 with position, parallax, magnitude, B-V
                   and spectral type; layout beside read_zoned),
                   stars_hip_sp_0v0_4.cat (their spectral texts), cross-id.dat
                   (HIP, HD, HR), name.fab (Bayer and Flamsteed designations
                   by HIP) and skycultures/western/star_names.fab (common
                   names by HIP)
  kstars-data      usr/share/kstars/namedstars.dat, unnamedstars.dat (42,864
                   stars to about magnitude 8) and starnames.dat, joined on HD:
                   their magnitudes and B-V to 0.01 (the zoned files keep
                   steps of 0.05 and 0.04) and their long names

The catalogue holds every Hipparcos star with a usable parallax (1 mas or
more), and those without one that are seen by eye (magnitude 6.5 or
brighter) or carry a name or designation; these are placed at 1000 pc, the
distance beyond which parallaxes of this catalogue are not usable, with the
absolute magnitude for that distance. Of several components under one
Hipparcos number the brightest is kept. Stars are ordered brightest first
after id 0, the Sun. Positions are in the program's frame: units of 1e16 m
(1 pc = 3.0856776), the J2000 equatorial frame turned by the obliquity
23.4393 degrees about +x. Absolute magnitudes follow from parallax.

The multiple-star trees of the nearest systems come from
content/stars/star_systems.json (published orbits, sources beside it) and
are written as the catalogue's star-system text.

With --constellations FILE it also writes the constellation data: the
B1875 zone table (data/constellations_spans.dat, after Roman 1987) and the
western figures (constellationship.fab, HIP pairs mapped to star ids) with
their centres and radii.

Usage: convert_stars.py --check-positions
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
    """Records of a KStars star file: (ra h, dec deg, plx mas, hd, mag, bv, sp)."""
    data = open(path, 'rb').read()
    fields, cells = header(data, path)
    if fields[:9] != ['RA', 'Dec', 'dRA', 'dDec', 'parallax', 'HD', 'mag', 'bv_index', 'spec_type']:
        raise SystemExit(f'{path}: unexpected fields {fields}')
    out = []
    for offset, count in cells:
        for k in range(count):
            r = offset + 32 * k
            ra, dec, _, _, plx, hd = struct.unpack_from('<iiiiii', data, r)
            mag, bv = struct.unpack_from('<hh', data, r + 24)
            sp = data[r + 28:r + 30].split(b'\0')[0].decode('latin-1').strip()
            out.append((ra / 1e6, dec / 1e5, plx / 10.0, hd, mag / 100.0, bv / 100.0, sp))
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
    hd_to = {}
    for line in open(path, encoding='utf-8'):
        if line.startswith('#'):
            continue
        parts = line.rstrip('\n').split('\t')
        if len(parts) < 4 or not parts[0].strip():
            continue
        hip = int(parts[0])
        hd = int(parts[3]) if parts[3].strip() else 0
        hr = int(parts[4]) if len(parts) > 4 and parts[4].strip() else -1
        if hd > 0 and hd not in hd_to:
            hd_to[hd] = (hip, hr)
    return hd_to


def read_designations(path):
    """HIP -> [flamsteed, greek key, superscript, constellation id]."""
    out = {}
    # "α_CMa", "γ1_And", "22_And", "61_Cyg_B" (a component letter last).
    pattern = re.compile(r'^(?:(\d+)|([^\d_]+)(\d*))_([A-Za-z]{3})(?:_[A-Z])?$')
    for line in open(path, encoding='utf-8'):
        if '|' not in line:
            continue
        hip_text, label = line.strip().split('|', 1)
        m = pattern.match(label.strip())
        if not m or m.group(4).lower() not in ABRS:
            continue
        hip = int(hip_text)
        d = out.setdefault(hip, [-1, -1, -1, ABRS.index(m.group(4).lower())])
        if d[3] != ABRS.index(m.group(4).lower()):
            continue
        if m.group(1) and d[0] == -1:
            d[0] = int(m.group(1))
        elif m.group(2) in GREEK and d[1] == -1:
            d[1] = GREEK.index(m.group(2))
            d[2] = int(m.group(3)) if m.group(3) else -1
    # Latin-letter labels (b_Eri, A_Vel) are not kept: nothing is left of them.
    return {hip: d for hip, d in out.items() if d[0] != -1 or d[1] != -1}


def read_common_names(path):
    out = {}
    pattern = re.compile(r'^\s*(\d+)\|_\("([^"]+)"\)')
    for line in open(path, encoding='utf-8'):
        m = pattern.match(line)
        if m and int(m.group(1)) not in out:
            out[int(m.group(1))] = m.group(2)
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
    """HIP -> (equatorial unit vector, parallax mas, magnitude, B-V, spectral
    text) for every Hipparcos star of the zoned files; of several components
    under one number, the brightest."""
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
                hip = hip_c & 0xffffff
                mag = mag0 + mag * mag_step
                if hip == 0 or (hip in out and out[hip][2] <= mag):
                    continue
                u = unit((c[0] + x0 * e[0] + x1 * n[0], c[1] + x0 * e[1] + x1 * n[1], c[2] + x0 * e[2] + x1 * n[2]))
                out[hip] = (u, plx / 100.0, mag, BV_AT_ZERO + BV_PER_STEP * bv,
                            spectra[sp].strip() if sp < len(spectra) else '')
    return out


def read_hip_ids(path):
    """HIP -> (HD, HR), -1 for none; the first line of a number."""
    out = {}
    for line in open(path, encoding='utf-8'):
        parts = line.rstrip('\n').split('\t')
        if line.startswith('#') or len(parts) < 4 or not parts[0].strip():
            continue
        hd = int(parts[3]) if parts[3].strip() else -1
        hr = int(parts[4]) if len(parts) > 4 and parts[4].strip() else -1
        out.setdefault(int(parts[0]), (hd if hd > 0 else -1, hr))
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


def build(kstars, stellarium):
    """Every Hipparcos star of the zoned files with a usable parallax (and
    the others seen by eye or named), brightest first, joined with kstars-data
    (finer magnitude and B-V, names) on HD."""
    star_dir = os.path.join(stellarium, 'stars', 'default')
    zoned = read_zoned(star_dir)
    hip_ids = read_hip_ids(os.path.join(star_dir, 'cross-id.dat'))
    cross = read_cross_ids(os.path.join(star_dir, 'cross-id.dat'))
    designations = read_designations(os.path.join(star_dir, 'name.fab'))
    common = read_common_names(os.path.join(stellarium, 'skycultures', 'western', 'star_names.fab'))
    named = read_kstars(os.path.join(kstars, 'namedstars.dat'))
    long_names = read_names(os.path.join(kstars, 'starnames.dat'), len(named))
    joined = {}
    for i, rec in enumerate(named + read_kstars(os.path.join(kstars, 'unnamedstars.dat'))):
        hip = cross.get(rec[3], (-1, -1))[0] if rec[3] > 0 else -1
        if hip > 0 and hip not in joined:
            joined[hip] = (rec, long_names[i] if i < len(named) else '')

    stars = []
    for hip, (u, plx, mag, bv, sp) in zoned.items():
        name = common.get(hip, '')
        if hip in joined:
            rec, long_name = joined[hip]
            mag, bv, sp, name = rec[4], rec[5], sp or rec[6], name or long_name
        usable = plx >= 1.0
        if not usable and mag > KEEP_WITHOUT_PARALLAX_MAG and not name and hip not in designations:
            continue
        pc = 1000.0 / plx if usable else FALLBACK_PC
        hd, hr = hip_ids.get(hip, (-1, -1))
        stars.append(dict(pos=position(u, pc * PC_SPACE16), absmag=mag - 5.0 * math.log10(pc) + 5.0, bv=bv,
                          hip=hip, hd=hd, hr=hr, sp=clean(sp), name=clean(name), appmag=mag))
    stars.sort(key=lambda s: (s['appmag'], s['hip']))
    sun = dict(pos=(0.0, 0.0, 0.0), absmag=4.83, bv=0.65, hip=-1, hd=-1, hr=-1, sp='G2V', name='', appmag=-26.7)
    return [sun] + stars, designations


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


def check_positions(kstars, stellarium):
    """Compares the decoded zone positions with the positions kstars-data
    gives the stars both hold (joined on HD): the separations, in arcseconds,
    at the median and the 99th percentile. Exit code 1 when the median is over
    1 arcsecond or the 99th percentile over 10."""
    star_dir = os.path.join(stellarium, 'stars', 'default')
    zoned = read_zoned(star_dir)
    cross = read_cross_ids(os.path.join(star_dir, 'cross-id.dat'))
    seps = []
    for rec in read_kstars(os.path.join(kstars, 'namedstars.dat')) + read_kstars(os.path.join(kstars, 'unnamedstars.dat')):
        hip = cross.get(rec[3], (-1, -1))[0] if rec[3] > 0 else -1
        if hip in zoned:
            a, b = zoned[hip][0], equatorial(rec[0], rec[1])
            chord = math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))
            seps.append(math.degrees(2.0 * math.asin(min(1.0, chord / 2.0))) * 3600.0)
    seps.sort()
    if not seps:
        raise SystemExit('no star in both sources')
    median, p99 = seps[len(seps) // 2], seps[len(seps) * 99 // 100]
    print(f'{len(seps)} stars in both: separation median {median:.2f}", 99th percentile {p99:.2f}", '
          f'largest {seps[-1]:.1f}"')
    return 0 if median <= 1.0 and p99 <= 10.0 else 1


# The stars of the test fixture: the brightest, the nearest systems, the
# figure of Orion, one star known by its designation only and one by its
# number only.
FIXTURE_HIP = (32349, 30438, 71683, 71681, 70890, 69673, 91262, 24608, 24436, 37279, 27989, 11767, 87937,
               104214, 104217, 25336, 26727, 26311, 25930, 27366, 26207, 8102, 102098, 97649, 7588, 841, 1)


def main():
    args = sys.argv[1:]
    if not args:
        raise SystemExit(__doc__)
    if args[0] == '--check-positions':
        sys.exit(check_positions(KSTARS, STELLARIUM))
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
