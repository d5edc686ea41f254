#!/usr/bin/env python3
"""Builds the deep-sky catalogue of the program from the OpenNGC catalogue of
Debian's kstars-data (an SQLite file, CC-BY-SA-4.0).

Output (JSON): {"source": ..., "licence": ..., "objects": [...]}, one object
per catalogue entry with a known position:
  kind        GlobularCluster, OpenCluster, Galaxy, SupernovaRemnant,
              DiffuseNebula, PlanetaryNebula or Other
  ra, de      J2000 right ascension (hours) and declination (degrees)
  appMag      apparent magnitude, or null
  majorAxis, minorAxis  apparent size (arc minutes), or null
  positionAngle         degrees, or null
  name        the designation ("M 31", "NGC 224")
  commonName  the first common name of the entry, or ""
  ngcIc       [["NGC", 224], ...]: its NGC and IC numbers
  messier     the Messier number (1 to 110), or 0
  dark        true for a dark nebula
and for the Messier objects: typeOverride (DontOverride,
DiffuseNebulaAndOpenCluster, EmissionNebulaAndOpenCluster, DoubleStar,
Asterism, MilkyWayStarCloud), major, and from messier_distances.csv (beside
this script, with its sources) distancePc, distanceMinPc, distanceMaxPc and
detail (the detailed galaxy or nebula type, or "").

OpenNGC lists M 102 under no Messier name; it is taken as NGC 5866, its
usual identification.

Usage: convert_dso.py OUTPUT [--input PATH]
The output is written only when its content changes.
"""

import argparse
import csv
import json
import os
import re
import sqlite3
import sys

DEFAULT_INPUT = '/usr/share/kstars/OpenNGC.kscat'
DISTANCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'messier_distances.csv')
DETAILS = {'', 'Spiral', 'BarredSpiral', 'Lenticular', 'Elliptical', 'DwarfElliptical', 'Starburst', 'Irregular',
           'DwarfIrregular', 'Emission', 'Reflection'}

# The object type codes of the catalogue file.
KINDS = {3: 'OpenCluster', 4: 'GlobularCluster', 5: 'DiffuseNebula', 6: 'PlanetaryNebula',
         7: 'SupernovaRemnant', 8: 'Galaxy', 15: 'DiffuseNebula'}
DARK_NEBULA = 15

# Messier objects shown with another type than their kind's.
TYPE_OVERRIDES = {
    8: 'EmissionNebulaAndOpenCluster', 16: 'EmissionNebulaAndOpenCluster',
    20: 'DiffuseNebulaAndOpenCluster', 24: 'MilkyWayStarCloud', 40: 'DoubleStar', 73: 'Asterism',
}
# The prominent Messier objects.
MAJOR = {1, 8, 13, 16, 17, 20, 27, 31, 33, 42, 44, 45, 51, 57, 81, 82, 101, 104}
M102_NGC = 5866

DESIGNATION = re.compile(r'^(NGC|IC)\s*0*(\d+)')
CATALOGUE_NAME = re.compile(r'^[A-Za-z]+[ -]?\d')


def ngc_ic(*texts):
    out = []
    for text in texts:
        for part in (text or '').split(','):
            m = DESIGNATION.match(part.strip())
            if m:
                pair = [m.group(1), int(m.group(2))]
                if pair not in out:
                    out.append(pair)
    return out


def common_name(long_name):
    for part in (long_name or '').split(','):
        part = part.strip()
        if part and not CATALOGUE_NAME.match(part):
            return part
    return ''


def number(v):
    return None if v is None else round(float(v), 4)


def read_distances(path):
    """Messier number -> (distance, min, max in parsecs, detail); every
    number 1 to 110 must be there once, with min <= distance <= max."""
    out = {}
    with open(path, encoding='utf-8') as f:
        lines = [line for line in f if line.strip() and not line.startswith('#')]
    for row in csv.DictReader(lines):
        m = int(row['m'])
        d, lo, hi = float(row['dist_pc']), float(row['min_pc']), float(row['max_pc'])
        if not (1 <= m <= 110) or m in out or not (0 < lo <= d <= hi) or row['detail'] not in DETAILS \
                or not row['source']:
            raise SystemExit('convert_dso: bad distance row for M%d' % m)
        out[m] = (d, lo, hi, row['detail'])
    if len(out) != 110:
        raise SystemExit('convert_dso: %d Messier distances, 110 expected' % len(out))
    return out


def convert(path, distances_path=DISTANCES):
    distances = read_distances(distances_path)
    db = sqlite3.connect('file:' + path + '?mode=ro', uri=True)
    rows = db.execute('select type, ra, dec, magnitude, name, long_name, catalog_identifier, '
                      'major_axis, minor_axis, position_angle from cat order by name').fetchall()
    objects = []
    by_ngc = {}
    for t, ra, dec, mag, name, long_name, ident, major, minor, pa in rows:
        if ra is None or dec is None or name is None:
            continue
        m = re.fullmatch(r'M (\d+)', name.strip())
        messier = int(m.group(1)) if m else 0
        o = {
            'kind': KINDS.get(t, 'Other'),
            'ra': round(float(ra) / 15.0, 6),
            'de': round(float(dec), 6),
            'appMag': number(mag),
            'majorAxis': number(major),
            'minorAxis': number(minor),
            'positionAngle': number(pa),
            'name': name.strip(),
            'commonName': common_name(long_name),
            'ngcIc': ngc_ic(ident, long_name),
            'messier': messier,
            'dark': t == DARK_NEBULA,
        }
        objects.append(o)
        for kind, n in o['ngcIc']:
            if kind == 'NGC':
                by_ngc.setdefault(n, o)
    found = {o['messier'] for o in objects if o['messier']}
    if 102 not in found and M102_NGC in by_ngc:
        m102 = by_ngc[M102_NGC]
        m102['messier'] = 102
        m102['name'] = 'M 102'
    for o in objects:
        if o['messier']:
            o['typeOverride'] = TYPE_OVERRIDES.get(o['messier'], 'DontOverride')
            o['major'] = o['messier'] in MAJOR
            d, lo, hi, detail = distances[o['messier']]
            o['distancePc'], o['distanceMinPc'], o['distanceMaxPc'], o['detail'] = d, lo, hi, detail
    objects.sort(key=lambda o: (o['messier'] == 0, o['messier'], o['name']))
    return {
        'source': 'OpenNGC (kstars-data, OpenNGC.kscat)',
        'licence': 'CC-BY-SA-4.0',
        'objects': objects,
    }


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument('output')
    ap.add_argument('--input', default=DEFAULT_INPUT)
    args = ap.parse_args(argv)
    if not os.path.isfile(args.input):
        print('convert_dso: input not found: ' + args.input, file=sys.stderr)
        return 1
    text = json.dumps(convert(args.input), ensure_ascii=False, separators=(',', ':')) + '\n'
    try:
        with open(args.output, encoding='utf-8') as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    tmp = args.output + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(tmp, args.output)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
