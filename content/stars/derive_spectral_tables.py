#!/usr/bin/env python3
"""Builds content/stars/spectral_tables.json, the typical values by spectral
class that fill in what a catalogue star lacks (see SOURCES.md).

Each row is [class, B-V, Teff K, radius R_sun, mass M_sun, luminosity L_sun,
M_V]; null where the source gives no value. Three tables: "basic" (dwarfs,
giants, supergiants), "wolfRayet" and "carbon".

Run from anywhere: python3 content/stars/derive_spectral_tables.py [--check]
With --check nothing is written; exit code 1 when the file differs.
Standard library only.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'spectral_tables.json')

T_SUN = 5772.0     # IAU 2015 nominal effective temperature
MBOL_SUN = 4.74    # IAU 2015 nominal absolute bolometric magnitude

# Mean dwarf sequence: E. Mamajek, "A Modern Mean Dwarf Stellar Color and
# Effective Temperature Sequence", version 2024.05.15 (Pecaut & Mamajek
# 2013, ApJS 208, 9). Columns: SpT, Teff, BCv, logL, R_Rsun, Mv, B-V, Msun.
DWARFS = """
O3V 45900 -4.01 5.820 13.43 -5.80 -0.330 59
O4V 42900 -3.89 5.652 12.13 -5.50 -0.326 48
O5V 41400 -3.76 5.540 11.45 -5.35 -0.323 43
O5.5V 40400 -3.67 5.444 10.71 -5.20 -0.322 38
O6V 39800 -3.57 5.364 10.27 -5.10 -0.321 35
O6.5V 38000 -3.49 5.272 9.82 -4.95 -0.319 31
O7V 37900 -3.41 5.180 9.42 -4.80 -0.318 28
O7.5V 36100 -3.33 5.088 8.95 -4.65 -0.317 26
O8V 35100 -3.24 4.992 8.47 -4.50 -0.315 23.6
O8.5V 34300 -3.18 4.908 8.06 -4.35 -0.314 21.9
O9V 33300 -3.11 4.820 7.72 -4.20 -0.312 20.2
O9.5V 31900 -3.01 4.720 7.50 -4.05 -0.307 18.7
B0V 31400 -2.99 4.652 7.16 -3.90 -0.301 17.7
B0.5V 29000 -2.83 4.428 6.48 -3.50 -0.289 14.8
B1V 26000 -2.58 4.128 5.71 -3.00 -0.278 11.8
B1.5V 24500 -2.44 3.912 5.02 -2.60 -0.252 9.9
B2V 20600 -2.03 3.428 4.06 -1.80 -0.215 7.3
B2.5V 18500 -1.77 3.204 3.89 -1.50 -0.198 6.1
B3V 17000 -1.54 2.992 3.61 -1.20 -0.178 5.4
B4V 16400 -1.49 2.892 3.46 -1.00 -0.165 5.1
B5V 15700 -1.34 2.772 3.36 -0.85 -0.156 4.7
B6V 14500 -1.13 2.568 3.27 -0.55 -0.140 4.3
B7V 14000 -1.05 2.476 2.94 -0.40 -0.128 3.92
B8V 12300 -0.73 2.188 2.86 0.00 -0.109 3.38
B9V 10700 -0.42 1.864 2.49 0.50 -0.070 2.75
B9.5V 10400 -0.36 1.800 2.45 0.60 -0.050 2.68
A0V 9700 -0.21 1.584 2.193 0.99 0.000 2.33
A1V 9300 -0.14 1.488 2.136 1.16 0.035 2.17
A2V 8840 -0.07 1.384 2.117 1.35 0.070 2.06
A3V 8600 -0.04 1.232 1.861 1.70 0.100 1.92
A4V 8250 -0.02 1.128 1.794 1.94 0.140 1.88
A5V 8100 0.00 1.092 1.785 2.01 0.160 1.86
A6V 7910 0.005 1.046 1.775 2.12 0.185 1.83
A7V 7760 0.01 1.000 1.750 2.23 0.210 1.76
A8V 7590 0.02 0.960 1.747 2.32 0.250 1.67
A9V 7400 0.02 0.916 1.747 2.43 0.270 1.63
F0V 7220 0.01 0.864 1.728 2.57 0.295 1.60
F1V 7020 0.005 0.790 1.679 2.76 0.330 1.50
F2V 6820 -0.005 0.710 1.622 2.97 0.370 1.43
F3V 6750 -0.01 0.668 1.578 3.08 0.390 1.41
F4V 6670 -0.015 0.622 1.533 3.20 0.410 1.38
F5V 6550 -0.02 0.556 1.473 3.37 0.440 1.32
F6V 6350 -0.03 0.432 1.359 3.69 0.486 1.25
F7V 6280 -0.035 0.390 1.324 3.80 0.500 1.21
F8V 6180 -0.04 0.292 1.221 4.05 0.530 1.16
F9V 6050 -0.05 0.216 1.167 4.25 0.560 1.12
F9.5V 5990 -0.06 0.180 1.142 4.35 0.580 1.09
G0V 5930 -0.065 0.130 1.100 4.48 0.595 1.07
G1V 5860 -0.073 0.077 1.060 4.62 0.622 1.04
G2V 5770 -0.085 0.010 1.012 4.80 0.650 1.00
G3V 5720 -0.095 -0.014 1.002 4.87 0.660 0.99
G4V 5680 -0.10 -0.036 0.991 4.93 0.670 0.985
G5V 5660 -0.105 -0.054 0.977 4.98 0.680 0.98
G6V 5600 -0.115 -0.098 0.949 5.10 0.700 0.965
G7V 5550 -0.125 -0.134 0.927 5.20 0.710 0.945
G8V 5480 -0.14 -0.204 0.914 5.30 0.730 0.93
G9V 5380 -0.16 -0.260 0.853 5.55 0.775 0.89
K0V 5290 -0.195 -0.324 0.813 5.78 0.816 0.86
K1V 5170 -0.23 -0.394 0.797 5.95 0.857 0.85
K2V 5100 -0.26 -0.428 0.783 6.07 0.884 0.82
K3V 4870 -0.365 -0.570 0.755 6.53 0.990 0.76
K4V 4600 -0.52 -0.692 0.710 6.99 1.090 0.72
K5V 4440 -0.63 -0.780 0.701 7.28 1.150 0.70
K6V 4300 -0.75 -0.848 0.669 7.64 1.240 0.67
K7V 4090 -0.93 -0.992 0.630 8.20 1.340 0.64
K8V 3990 -1.03 -1.064 0.615 8.43 1.363 0.61
K9V 3930 -1.07 -1.100 0.608 8.56 1.400 0.60
M0V 3850 -1.15 -1.164 0.588 8.80 1.420 0.585
M0.5V 3770 -1.29 -1.268 0.544 9.20 1.445 0.56
M1V 3660 -1.42 -1.336 0.501 9.64 1.485 0.51
M1.5V 3620 -1.50 -1.444 0.482 9.85 1.495 0.485
M2V 3560 -1.62 -1.540 0.446 10.21 1.505 0.45
M2.5V 3470 -1.78 -1.636 0.421 10.61 1.522 0.42
M3V 3430 -1.93 -1.788 0.361 11.15 1.53 0.36
M3.5V 3270 -2.28 -2.032 0.300 12.10 1.60 0.29
M4V 3210 -2.51 -2.144 0.274 12.61 1.65 0.24
M4.5V 3110 -2.84 -2.400 0.217 13.58 1.69 0.18
M5V 3060 -3.11 -2.520 0.196 14.15 1.83 0.155
M5.5V 2930 -3.58 -2.792 0.156 15.30 1.94 0.122
M6V 2810 -4.13 -2.980 0.137 16.32 2.01 0.105
M6.5V 2740 -4.62 -3.096 0.126 17.10 2.07 0.096
M7V 2680 -4.99 -3.188 0.120 17.70 2.12 0.090
M7.5V 2630 -5.32 -3.240 0.116 18.16 2.14 0.088
M8V 2570 -5.65 -3.292 0.114 18.60 2.15 0.086
M8.5V 2420 -5.78 -3.472 0.104 19.20 2.16 0.080
M9V 2380 -5.86 -3.520 0.102 19.40 2.17 0.079
M9.5V 2330 -6.13 -3.572 0.101 19.75 - 0.078
L0V 2270 -6.25 -3.616 0.102 20.0 - 0.077
L1V 2160 -6.48 -3.712 0.0995 20.5 - 0.076
L2V 2060 -6.62 -3.816 0.0970 20.9 - 0.075
L3V 1920 -7.05 -3.984 0.0942 21.7 - 0.074
L4V 1870 -7.53 -4.004 0.0940 22.3 - -
L5V 1710 -7.87 -4.184 0.0909 - - -
L6V 1550 - -4.384 0.0891 - - -
L7V 1530 - -4.412 0.0886 - - -
L8V 1420 - -4.552 0.0875 - - -
L9V 1370 - -4.632 0.0877 - - -
T0V 1255 - -4.66 0.098 - - -
T2V 1220 - -4.73 0.100 - - -
T4V 1180 - -4.84 0.101 - - -
T6V 950 - -5.12 0.100 - - -
T8V 680 - -5.71 0.095 - - -
Y0V 450 - -6.52 0.104 - - -
"""

# Giants and supergiants: Allen's Astrophysical Quantities, 4th ed. (A. N.
# Cox, ed., 2000): effective temperatures of Table 7.7 (classes III and I)
# and radii and masses of Table 15.8 (after Schmidt-Kaler 1982,
# Landolt-Boernstein VI/2b). Spectral numbers: O = 10, B = 20 ... M = 70.
GIANT_TEFF = {50: 5910, 54: 5190, 56: 5050, 58: 4960, 60: 4810, 61: 4610, 62: 4500,
              63: 4320, 64: 4080, 65: 3980, 70: 3820}
GIANT_RADIUS = {20: 15, 25: 8, 30: 5, 50: 6, 55: 10, 60: 15, 65: 25, 70: 40}
GIANT_MASS = {20: 20, 25: 7, 30: 4, 50: 1.0, 55: 1.1, 60: 1.1, 65: 1.2, 70: 1.2}
SUPERGIANT_TEFF = {19: 32500, 20: 26000, 21: 20700, 22: 17800, 23: 15600, 24: 13900,
                   25: 13400, 26: 12700, 27: 12000, 28: 11200, 29: 10500, 30: 9730,
                   31: 9230, 32: 9080, 35: 8510, 40: 7700, 42: 7170, 45: 6640, 48: 6100,
                   50: 5510, 53: 4980, 58: 4590, 60: 4420, 61: 4330, 62: 4260, 63: 4130,
                   65: 3850, 70: 3650, 71: 3550, 72: 3450}
SUPERGIANT_RADIUS = {15: 30, 16: 25, 18: 20, 20: 30, 25: 50, 30: 60, 35: 60, 40: 80, 45: 100,
                     50: 120, 55: 150, 60: 200, 65: 400, 70: 500, 72: 800}
SUPERGIANT_MASS = {15: 70, 16: 40, 18: 28, 20: 25, 25: 20, 30: 16, 35: 13, 40: 12, 45: 10,
                   50: 10, 55: 12, 60: 13, 65: 13, 70: 13, 72: 19}

# Wolf-Rayet subtypes: rounded typical values of Galactic single stars
# (temperatures and luminosities after Hamann, Graefener & Liermann 2006,
# A&A 457, 1015 for WN and Sander, Hamann & Todt 2012, A&A 540, A144 for WC;
# absolute magnitudes after van der Hucht 2001, New Astron. Rev. 45, 135;
# intrinsic colours after Smith et al.; masses after Crowther 2007, ARA&A
# 45, 177). Approximate. Columns: class, B-V, Teff, mass, logL, Mv.
WOLF_RAYET = """
WN3 -0.30 85000 10 5.3 -3.5
WN4 -0.30 79000 10 5.3 -4.0
WN5 -0.28 60000 12 5.2 -4.0
WN6 -0.26 56000 15 5.4 -4.5
WN7 -0.22 50000 20 5.5 -5.5
WN8 -0.18 45000 20 5.4 -5.5
WN9 -0.15 32000 25 5.6 -6.5
WC4 -0.30 117000 15 5.5 -4.0
WC5 -0.30 83000 13 5.3 -3.9
WC6 -0.28 78000 13 5.3 -4.1
WC7 -0.25 71000 12 5.2 -4.5
WC8 -0.22 60000 11 5.2 -4.6
WC9 -0.20 44000 10 4.9 -4.6
"""

# Carbon and S stars: rounded typical values (effective temperatures and
# absolute magnitudes after Bergeat, Knapik & Rutily 2001, A&A 369, 178 and
# 2002, A&A 390, 967 for the R, N and C classes; S stars after Van Eck et al.
# 1998, A&A 329, 971). Approximate. Columns: class, B-V, Teff, mass, logL, Mv.
CARBON = """
R0 1.10 4900 2.0 1.90 0.0
R5 1.50 4300 2.0 2.20 -0.5
R8 2.00 3600 2.0 2.60 -1.0
N0 2.40 3300 2.5 3.60 -2.0
N3 3.00 2900 2.5 3.70 -2.0
C4 2.20 3300 2.5 3.60 -2.0
C5 2.60 3000 2.5 3.70 -2.0
C6 3.00 2800 2.5 3.80 -2.0
S3 1.70 3500 2.0 3.50 -1.0
S5 1.90 3200 2.0 3.60 -1.0
"""

MK_ORDER = 'OBAFGKM'


def num(text):
    return None if text == '-' else float(text)


def radius_from(logl, teff):
    return math.sqrt(10.0 ** logl) / (teff / T_SUN) ** 2


def interp(points, x):
    """Linear interpolation in a dict of spectral number -> value; None outside."""
    keys = sorted(points)
    if x in points:
        return float(points[x])
    for a, b in zip(keys, keys[1:]):
        if a < x < b:
            return points[a] + (points[b] - points[a]) * (x - a) / (b - a)
    return None


def dwarf_rows():
    rows = []
    for line in DWARFS.strip().splitlines():
        spt, teff, bcv, logl, radius, mv, bv, mass = line.split()
        rows.append([spt, num(bv), num(teff), num(radius), num(mass),
                     None if num(logl) is None else round(10.0 ** num(logl), 6), num(mv)])
    return rows


def dwarf_relation(teff, column):
    """A column of the dwarf sequence (BCv or B-V) at a temperature, linear in Teff."""
    pts = []
    for line in DWARFS.strip().splitlines():
        parts = line.split()
        value = num(parts[{'bcv': 2, 'bv': 6}[column]])
        if value is not None:
            pts.append((float(parts[1]), value))
    pts.sort()
    for (t0, v0), (t1, v1) in zip(pts, pts[1:]):
        if t0 <= teff <= t1:
            return v0 + (v1 - v0) * (teff - t0) / (t1 - t0)
    return pts[0][1] if teff < pts[0][0] else pts[-1][1]


def evolved_rows(teffs, radii, masses, yerkes, fill_teff=None):
    """Rows where radius and mass can be read or interpolated; B-V and M_V
    follow from temperature and luminosity with the dwarf sequence's
    temperature relations for B-V and the bolometric correction."""
    rows = []
    numbers = sorted(set(teffs) | set(fill_teff or {}))
    for n in numbers:
        teff = teffs.get(n, (fill_teff or {}).get(n))
        radius = interp(radii, n)
        mass = interp(masses, n)
        if radius is None or mass is None:
            continue
        lum = radius ** 2 * (teff / T_SUN) ** 4
        mbol = MBOL_SUN - 2.5 * math.log10(lum)
        mv = mbol - dwarf_relation(teff, 'bcv')
        bv = dwarf_relation(teff, 'bv')
        name = f'{MK_ORDER[n // 10 - 1]}{n % 10}{yerkes}'
        rows.append([name, round(bv, 3), float(teff), round(radius, 2), round(mass, 2),
                     round(lum, 1), round(mv, 2)])
    return rows


def simple_rows(text):
    rows = []
    for line in text.strip().splitlines():
        cls, bv, teff, mass, logl, mv = line.split()
        rows.append([cls, float(bv), float(teff), round(radius_from(float(logl), float(teff)), 2),
                     float(mass), round(10.0 ** float(logl), 1), float(mv)])
    return rows


def build():
    # B0, B5 and A0 giants: Table 7.7 gives no giant temperature; the dwarf
    # temperature of the same type stands in.
    giant_fill = {20: 31400, 25: 15700, 30: 9700}
    basic = dwarf_rows()
    basic += evolved_rows(GIANT_TEFF, GIANT_RADIUS, GIANT_MASS, 'III', giant_fill)
    basic += evolved_rows(SUPERGIANT_TEFF, SUPERGIANT_RADIUS, SUPERGIANT_MASS, 'Iab')
    return {
        'columns': ['class', 'B-V', 'Teff K', 'R/R_sun', 'M/M_sun', 'L/L_sun', 'M_V'],
        'basic': basic,
        'wolfRayet': simple_rows(WOLF_RAYET),
        'carbon': simple_rows(CARBON),
    }


def render(data):
    lines = ['{', f'  "columns": {json.dumps(data["columns"])},']
    keys = ['basic', 'wolfRayet', 'carbon']
    for i, key in enumerate(keys):
        lines.append(f'  "{key}": [')
        rows = data[key]
        for j, row in enumerate(rows):
            lines.append('    ' + json.dumps(row) + (',' if j + 1 < len(rows) else ''))
        lines.append('  ]' + (',' if i + 1 < len(keys) else ''))
    lines.append('}')
    return '\n'.join(lines) + '\n'


def main():
    text = render(build())
    if '--check' in sys.argv[1:]:
        with open(OUT, encoding='utf-8') as f:
            sys.exit(0 if f.read() == text else 1)
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
