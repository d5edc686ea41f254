#!/usr/bin/env python3
"""Derives the orbit fields of content/bodies/*.json from the published values
listed in SOURCES.md. Run from anywhere: python3 content/bodies/derive.py

Engine day 0 is 1999-12-31 00:00 UTC = JD 2451543.5. Element values are
written at day 0 with daily rates; angles in degrees, the frame is the
ecliptic and equinox of J2000 (planets, Moon, comets) or the parent planet's
equator approximated by its tilt (moons of the other planets).
The reviewed input is the tables below; the JSON files are its output.
"""
import json
import math
import os

DAY0_JD = 2451543.5
J2000_JD = 2451545.0
GAUSS_DEG_PER_DAY = 0.9856076686  # k in degrees per day: n = k / a^1.5 for a in AU
PRECESSION_DEG_PER_DAY = 5028.796195 / 3600.0 / 36525.0  # general precession in longitude

HERE = os.path.dirname(os.path.abspath(__file__))


def fold(x):
    r = math.fmod(x, 360.0)
    return r + 360.0 if r < 0 else r


def r7(x):
    return float('%.9g' % x)


# Approximate positions of the major planets, Table 1 (valid 1800-2050):
# a [AU], e, I, L, long.peri, long.node [deg] at J2000 and rates per Julian century.
JPL_TABLE1 = {
    'mercury': ((0.38709927, 0.20563593, 7.00497902, 252.25032350, 77.45779628, 48.33076593),
                (0.00000037, 0.00001906, -0.00594749, 149472.67411175, 0.16047689, -0.12534081)),
    'venus':   ((0.72333566, 0.00677672, 3.39467605, 181.97909950, 131.60246718, 76.67984255),
                (0.00000390, -0.00004107, -0.00078890, 58517.81538729, 0.00268329, -0.27769418)),
    'earth':   ((1.00000261, 0.01671123, -0.00001531, 100.46457166, 102.93768193, 0.0),
                (0.00000562, -0.00004392, -0.01294668, 35999.37244981, 0.32327364, 0.0)),
    'mars':    ((1.52371034, 0.09339410, 1.84969142, -4.55343205, -23.94362959, 49.55953891),
                (0.00001847, 0.00007882, -0.00813131, 19140.30268499, 0.44441088, -0.29257343)),
    'jupiter': ((5.20288700, 0.04838624, 1.30439695, 34.39644051, 14.72847983, 100.47390909),
                (-0.00011607, -0.00013253, -0.00183714, 3034.74612775, 0.21252668, 0.20469106)),
    'saturn':  ((9.53667594, 0.05386179, 2.48599187, 49.95424423, 92.59887831, 113.66242448),
                (-0.00125060, -0.00050991, 0.00193609, 1222.49362201, -0.41897216, -0.28867794)),
    'uranus':  ((19.18916464, 0.04725744, 0.77263783, 313.23810451, 170.95427630, 74.01692503),
                (-0.00196176, -0.00004397, -0.00242939, 428.48202785, 0.40805281, 0.04240589)),
    'neptune': ((30.06992276, 0.00859048, 1.77004347, -55.12002969, 44.96476227, 131.78422574),
                (0.00026291, 0.00005105, 0.00035372, 218.45945325, -0.32241464, -0.00508664)),
    'pluto':   ((39.48211675, 0.24882730, 17.14001206, 238.92903833, 224.06891629, 110.30393684),
                (-0.00031596, 0.00005170, 0.00004818, 145.20780515, -0.04062942, -0.01183482)),
}

# Physical values: mean radius km, equatorial km, polar km, sidereal rotation days
# (negative = retrograde), axial tilt deg, rotation angle at day 0 deg.
PHYSICAL = {
    'sun':      (696342.0, 696342.0, 696342.0, 25.05, 7.25),
    'mercury':  (2439.7, 2440.5, 2438.3, 58.6462, 0.034),
    'venus':    (6051.8, 6051.8, 6051.8, -243.018, 2.64),
    'earth':    (6371.0, 6378.137, 6356.752, 0.99726968, 23.4393),
    'moon':     (1737.4, 1738.1, 1736.0, 27.321661, 6.68),
    'mars':     (3389.5, 3396.2, 3376.2, 1.02595676, 25.19),
    'jupiter':  (69911.0, 71492.0, 66854.0, 0.41354, 3.13),
    'saturn':   (58232.0, 60268.0, 54364.0, 0.44401, 26.73),
    'uranus':   (25362.0, 25559.0, 24973.0, -0.71833, 82.23),
    'neptune':  (24622.0, 24764.0, 24341.0, 0.67125, 28.32),
    'pluto':    (1188.3, 1188.3, 1188.3, -6.3872, 57.47),
    'ceres':    (469.7, 482.1, 445.9, 0.3781, 4.0),
    'eris':     (1163.0, 1163.0, 1163.0, 15.786, 0.0),
    'haumea':   (780.0, 1050.0, 537.0, 0.163146, 0.0),
    'makemake': (715.0, 739.0, 717.0, 0.9511, 0.0),
}


def planet(pid, kind='Caelix.CalcElliptic'):
    (a, e, inc, L, lp, node), (da, de, dinc, dL, dlp, dnode) = JPL_TABLE1[pid]
    T = (DAY0_JD - J2000_JD) / 36525.0
    a0, e0, i0 = a + da * T, e + de * T, inc + dinc * T
    L0, lp0, N0 = L + dL * T, lp + dlp * T, node + dnode * T
    c = {
        'type': kind, 'calcMetrics': 'AU',
        'N0': r7(fold(N0)), 'N1': r7(dnode / 36525.0),
        'i0': r7(i0), 'i1': r7(dinc / 36525.0),
        'w0': r7(fold(lp0 - N0)), 'w1': r7((dlp - dnode) / 36525.0),
        'a0': r7(a0), 'a1': r7(da / 36525.0),
        'e0': r7(e0), 'e1': r7(de / 36525.0),
        'M0': r7(fold(L0 - lp0)), 'M1': r7((dL - dlp) / 36525.0),
        'smAxis': {'AU': r7(a)}, 'orbitalPeriod': r7(a ** 1.5),
    }
    if pid == 'earth':
        # The Earth's kind reads the Sun's apparent orbit: perigee opposite the perihelion.
        c = {'type': 'Caelix.CalcEarth', 'calcMetrics': 'AU',
             'w0': r7(fold(lp0 + 180.0)), 'w1': r7(dlp / 36525.0),
             'e0': r7(e0), 'e1': r7(de / 36525.0),
             'M0': r7(fold(L0 - lp0)), 'M1': r7((dL - dlp) / 36525.0),
             'smAxis': {'AU': r7(a)}, 'orbitalPeriod': r7(a ** 1.5)}
    if pid == 'pluto':
        c['type'] = 'Caelix.CalcPluto'
    return c


def physical(pid, c):
    mean, eq, pol, rot, tilt = PHYSICAL[pid]
    c.update({'radius': {'km': mean}, 'radiusEqatorial': {'km': eq}, 'radiusPolar': {'km': pol},
              'radiusScale': [r7(eq / mean), r7(pol / mean), r7(eq / mean)],
              'rotationPeriod': rot, 'axialTilt': tilt, 'rotationStart': 0.0})
    return c


# Minor-planet catalogue elements (heliocentric ecliptic J2000):
# a AU, e, i, node, arg.peri, M at epoch, epoch JD.
DWARFS = {
    'ceres':    (2.7675, 0.0758, 10.5935, 80.3055, 73.5977, 6.0696, 2451543.5),
    'eris':     (67.7381, 0.4398, 44.1549, 35.8870, 151.5588, 198.0193, 2451543.5),
    'haumea':   (43.2098, 0.1930, 28.2213, 122.0804, 239.0239, 201.8767, 2451543.5),
    'makemake': (45.5754, 0.1576, 28.9977, 79.6077, 295.5715, 149.5551, 2451543.5),
}


def elliptic_from_elements(a, e, inc, node, peri, M, epoch_jd, metrics='AU', n=None,
                           a_metric=None):
    if n is None:
        n = GAUSS_DEG_PER_DAY / a ** 1.5
    M0 = fold(M + n * (DAY0_JD - epoch_jd))
    return {'type': 'Caelix.CalcElliptic', 'calcMetrics': metrics,
            'N0': r7(node), 'N1': 0.0, 'i0': r7(inc), 'i1': 0.0,
            'w0': r7(peri), 'w1': 0.0, 'a0': r7(a if a_metric is None else a_metric), 'a1': 0.0,
            'e0': r7(e), 'e1': 0.0, 'M0': r7(M0), 'M1': r7(n)}


# Periodic comets: q AU, e, i, node, arg.peri, perihelion JD (TT) of the apparition.
PERIODIC_COMETS = {
    'halley':     (0.5871, 0.96714291, 162.26269, 58.42008, 111.33249, 2446470.95891),
    'encke':      (0.33587, 0.84823155, 11.778945, 334.57346, 186.53535, 2456617.1),
    'churyumov':  (1.24321, 0.64113164, 7.0418324, 50.160065, 12.7635355, 2457247.59),
    'linear209p': (0.96893, 0.6726046, 21.243406, 62.8246, 152.39346, 2456783.8),
}

# Near-parabolic comets: q AU, e, i, node, arg.peri, perihelion JD (TT).
NEAR_PARABOLIC = {
    'ison':         (0.012452592, 1.000201, 62.403976, 295.65204, 345.53125, 2456625.2822),
    'lovejoy2011':  (0.005553814, 0.9999294, 134.3558, 326.36914, 53.509212, 2455911.4882),
    'lovejoy2013':  (0.81180596, 0.99832195, 64.03972, 70.71032, 67.16942, 2456649.2552),
    'panstarrs':    (0.30154485, 1.0000312, 84.208244, 65.6659, 333.6516, 2456361.8019),
    'sidingspring': (1.3992445, 1.0005496, 129.025, 300.9703, 2.4309845, 2456955.9959),
}

# Comet nuclei: mean radius km (effective radius of the measured shape or
# the published diameter halved; "assumed" where no measurement is known).
COMET_RADII = {
    'halley': 5.5,        # Giotto/Vega: about 15 x 8 x 8 km
    'encke': 2.4,         # about 4.8 km across
    'churyumov': 1.65,    # Rosetta: 4.1 x 3.3 x 1.8 km, volume-equivalent
    'linear209p': 1.5,    # radar and photometry: about 3 km across
    'ison': 0.5,          # below 1 km (HST upper limit 2 km)
    'lovejoy2011': 0.25,  # a few hundred metres
    'lovejoy2013': 1.0,   # assumed
    'panstarrs': 1.0,     # assumed
    'sidingspring': 0.4,  # HiRISE at Mars: under a kilometre
}


def with_radius(cid, c):
    r = COMET_RADII[cid]
    c.update({'radius': {'km': r}, 'radiusEqatorial': {'km': r}, 'radiusPolar': {'km': r}})
    return c


# Mean orbital elements of planetary satellites: a km, e, arg.peri, M, i, node
# (deg, to the planet's equator / Laplace plane), n deg/day, epoch JD;
# physical: mean radius km, rotation days (synchronous unless noted).
SATELLITES = {
    'mars': (2433282.5, 25.19, [
        ('phobos',    9377.2, 0.0151, 150.057, 91.059, 1.075, 207.784, 1128.8447, 11.1, 0.31891),
        ('deimos',   23463.2, 0.0002, 260.729, 325.329, 1.788, 24.525, 285.16187, 6.2, 1.26244)]),
    'jupiter': (2450464.5, 3.13, [
        ('io',       421800, 0.0041, 84.129, 342.021, 0.036, 43.977, 203.4889583, 1821.6, 1.769138),
        ('europa',   671100, 0.0094, 88.970, 171.016, 0.466, 219.106, 101.3747242, 1560.8, 3.551181),
        ('ganymede', 1070400, 0.0013, 192.417, 317.540, 0.177, 63.552, 50.3176072, 2631.2, 7.154553),
        ('callisto', 1882700, 0.0074, 52.643, 181.408, 0.192, 298.848, 21.5710728, 2410.3, 16.689018)]),
    'saturn': (2451545.0, 26.73, [
        ('mimas',     185539, 0.0196, 332.499, 14.848, 1.574, 173.027, 381.994509, 198.2, 0.942422),
        ('enceladus', 238042, 0.0000, 0.076, 199.686, 0.003, 342.507, 262.7318978, 252.1, 1.370218),
        ('tethys',    294672, 0.0001, 45.202, 243.367, 1.091, 259.842, 190.6979109, 531.1, 1.887802),
        ('dione',     377415, 0.0022, 284.315, 322.232, 0.028, 290.415, 131.5349307, 561.4, 2.736915),
        ('rhea',      527068, 0.0002, 241.619, 179.781, 0.333, 351.042, 79.6900459, 763.8, 4.517500),
        ('titan',    1221865, 0.0288, 180.532, 163.310, 0.306, 28.060, 22.5769756, 2574.7, 15.945421),
        ('hyperion', 1500933, 0.0232, 303.178, 86.342, 0.615, 263.847, 16.9199503, 135.0, 21.28),
        ('iapetus',  3560854, 0.0293, 271.606, 201.789, 8.298, 81.105, 4.5379416, 734.5, 79.33)]),
    'uranus': (2444239.5, 97.77, [
        ('miranda',  129900, 0.0013, 68.312, 311.330, 4.338, 326.438, 254.6906892, 235.8, 1.413479),
        ('ariel',    190900, 0.0012, 115.349, 39.481, 0.041, 22.394, 142.8356681, 578.9, 2.520379),
        ('umbriel',  266000, 0.0039, 84.709, 12.469, 0.128, 33.485, 86.8688923, 584.7, 4.144176),
        ('titania',  436300, 0.0011, 284.400, 24.614, 0.079, 99.771, 41.3514316, 788.9, 8.705867),
        ('oberon',   583500, 0.0014, 104.400, 283.088, 0.068, 279.771, 26.7394932, 761.4, 13.463234),
        ('puck',      86000, 0.0001, 177.094, 245.796, 0.319, 268.734, 472.5450, 81.0, 0.761833)]),
    'neptune': (2447763.5, 28.32, [
        ('triton',   354759, 0.0000, 66.142, 352.257, 156.865, 177.608, 61.2572638, 1353.4, -5.876854),
        ('proteus',  117646, 0.0005, 67.968, 117.050, 0.075, 315.131, 320.7654228, 210.0, 1.122315)]),
}


def comet_elliptic(cid):
    q, e, inc, node, peri, tp_jd = PERIODIC_COMETS[cid]
    a = q / (1.0 - e)
    n = GAUSS_DEG_PER_DAY / a ** 1.5
    c = elliptic_from_elements(a, e, inc, node, peri, 0.0, tp_jd)
    c.update({'smAxis': {'AU': r7(a)}, 'orbitalPeriod': r7(a ** 1.5)})
    return c


def comet_parabolic(cid):
    q, e, inc, node, peri, tp_jd = NEAR_PARABOLIC[cid]
    tp = tp_jd - DAY0_JD
    keq = 0.0172021 * math.sqrt((1.0 + e) / q ** 3)
    c = {'type': 'Caelix.CalcParabolic', 'calcMetrics': 'AU',
         'e': r7(e), 'q': r7(q), 'i': r7(inc), 'N': r7(node), 'w': r7(peri),
         'tp': r7(tp), 'keq': r7(keq),
         'jd_available_min': r7(tp - 1461.0), 'jd_available_max': r7(tp + 1461.0)}
    if cid == 'ison':
        # The comet did not survive its perihelion: positions stop there.
        c['jd_max'] = r7(tp)
        c['jd_available_max'] = r7(tp)
    return c


def jd_of(y, m, d, frac=0.0):
    """Julian date of a Gregorian calendar date (0h UT plus a day fraction)."""
    if m <= 2:
        y, m = y - 1, m + 12
    A = y // 100
    B = 2 - A + A // 4
    return math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + d + B - 1524.5 + frac


def heliocentric(pid, jd):
    """Heliocentric ecliptic J2000 position (AU) from the Table 1 elements."""
    (a, e, inc, L, lp, node), rates = JPL_TABLE1[pid]
    T = (jd - J2000_JD) / 36525.0
    a, e, inc, L, lp, node = (v + r * T for v, r in zip((a, e, inc, L, lp, node), rates))
    M = math.radians(fold(L - lp))
    E = M + e * math.sin(M)
    for _ in range(50):
        E -= (E - e * math.sin(E) - M) / (1 - e * math.cos(E))
    x, y = a * (math.cos(E) - e), a * math.sqrt(1 - e * e) * math.sin(E)
    w, N, i = math.radians(lp - node), math.radians(node), math.radians(inc)
    cw, sw, cN, sN, ci, si = math.cos(w), math.sin(w), math.cos(N), math.sin(N), math.cos(i), math.sin(i)
    X = (cw * cN - sw * sN * ci) * x + (-sw * cN - cw * sN * ci) * y
    Y = (cw * sN + sw * cN * ci) * x + (-sw * sN + cw * cN * ci) * y
    Z = (sw * si) * x + (cw * si) * y
    return X, Y, Z


def direction_from_radec(ra_deg, dec_deg):
    """Unit vector in the ecliptic J2000 frame of an equatorial J2000 direction."""
    eps = math.radians(23.4392911)
    ra, dec = math.radians(ra_deg), math.radians(dec_deg)
    x, y, z = math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec)
    return x, y * math.cos(eps) + z * math.sin(eps), -y * math.sin(eps) + z * math.cos(eps)


# Spacecraft: dated rows. ('planet', pid) = at that planet (launch from the
# Earth, encounters at the planets); ('radec', ra, dec, AU) = on the published
# outbound asymptote at the published heliocentric distance.
SPACECRAFT = {
    'voyager1': ('1977-09-05', [
        ((1977, 9, 5), ('planet', 'earth')),
        ((1979, 3, 5), ('planet', 'jupiter')),
        ((1980, 11, 12), ('planet', 'saturn')),
        ((1990, 2, 14), ('radec', 257.5, 12.0, 40.5)),
        ((2004, 12, 16), ('radec', 257.9, 12.0, 94.0)),
        ((2012, 8, 25), ('radec', 258.1, 12.1, 121.6)),
        ((2023, 1, 1), ('radec', 258.3, 12.1, 158.6)),
    ]),
    'voyager2': ('1977-08-20', [
        ((1977, 8, 20), ('planet', 'earth')),
        ((1979, 7, 9), ('planet', 'jupiter')),
        ((1981, 8, 26), ('planet', 'saturn')),
        ((1986, 1, 24), ('planet', 'uranus')),
        ((1989, 8, 25), ('planet', 'neptune')),
        ((2007, 8, 30), ('radec', 296.0, -56.0, 83.7)),
        ((2018, 11, 5), ('radec', 299.0, -58.0, 119.0)),
        ((2023, 1, 1), ('radec', 299.5, -58.5, 132.4)),
    ]),
    'newhorizons': ('2006-01-19', [
        ((2006, 1, 19), ('planet', 'earth')),
        ((2007, 2, 28), ('planet', 'jupiter')),
        ((2015, 7, 14), ('planet', 'pluto')),
        ((2019, 1, 1), ('radec', 287.5, -20.5, 43.3)),
        ((2023, 1, 1), ('radec', 289.0, -20.6, 55.0)),
    ]),
}

COMET_DATES = {
    'halley': [('Perihelion', (1986, 2, 9)), ('ClosestToEarth', (1986, 4, 11)),
               ('PerihelionNext', (2061, 7, 28))],
    'encke': [('Discovery', (1786, 1, 17)), ('Perihelion', (2013, 11, 21)),
              ('PerihelionLast', (2023, 10, 22))],
    'churyumov': [('Discovery', (1969, 9, 20)), ('Perihelion', (2015, 8, 13)),
                  ('PerihelionNext', (2021, 11, 2))],
    'linear209p': [('Discovery', (2004, 2, 3)), ('Perihelion', (2014, 5, 6)),
                   ('MeteorShower', (2014, 5, 24)), ('ClosestToEarth', (2014, 5, 29))],
    'ison': [('Discovery', (2012, 9, 21)), ('Perihelion', (2013, 11, 28))],
    'lovejoy2011': [('Discovery', (2011, 11, 27)), ('Perihelion', (2011, 12, 16))],
    'lovejoy2013': [('Discovery', (2013, 9, 7)), ('ClosestToEarth', (2013, 11, 19)),
                    ('Perihelion', (2013, 12, 22))],
    'panstarrs': [('Discovery', (2011, 6, 6)), ('ClosestToEarth', (2013, 3, 5)),
                  ('Perihelion', (2013, 3, 10))],
    'sidingspring': [('Discovery', (2013, 1, 3)), ('EncounterWithMars', (2014, 10, 19)),
                     ('Perihelion', (2014, 10, 25))],
}


def write_spacecraft():
    craft = []
    for sid, (launch, rows) in SPACECRAFT.items():
        jds, vectors, furthest = [], [], 0.0
        for (y, m, d), where in rows:
            jd = jd_of(y, m, d)
            if where[0] == 'planet':
                X, Y, Z = heliocentric(where[1], jd)
            else:
                ux, uy, uz = direction_from_radec(where[1], where[2])
                X, Y, Z = ux * where[3], uy * where[3], uz * where[3]
            jds.append(round(jd - DAY0_JD, 3))
            # Engine axes: ecliptic x, ecliptic z (north) up, ecliptic y.
            vectors.append([round(X, 5), round(Z, 5), round(Y, 5)])
            furthest = max(furthest, math.sqrt(X * X + Y * Y + Z * Z))
        ly, lm, ld = (int(v) for v in launch.split('-'))
        craft.append({'id': sid, 'parent': 'sun', 'kind': 'spacecraft', 'calc': {
            'type': 'Caelix.CalcEphemeris', 'calcMetrics': 'AU', 'parentBodyID': 'sun',
            'launchDateJD': round(jd_of(ly, lm, ld) - DAY0_JD, 3), 'enableFutureJD': True,
            'furthestDist': {'AU': round(furthest, 3)}, 'jds': jds, 'vectors': vectors}})
    with open(os.path.join(HERE, 'spacecraft.json'), 'w', encoding='utf-8') as f:
        json.dump(scene(tree(craft)), f, indent=1)
        f.write('\n')


def write_comet_dates():
    def day(cid, t, ymd):
        # The perihelion of the orbit solution is given to the fraction of a day.
        if t == 'Perihelion':
            tp = (PERIODIC_COMETS.get(cid) or NEAR_PARABOLIC.get(cid))[5]
            return round(tp - DAY0_JD, 4)
        return round(jd_of(*ymd) - DAY0_JD, 3)
    table = [{'cometID': cid, 'dates': [{'type': t, 'jd': day(cid, t, ymd)} for t, ymd in dates]}
             for cid, dates in COMET_DATES.items()]
    with open(os.path.join(HERE, 'comet_dates.json'), 'w', encoding='utf-8') as f:
        json.dump(scene([{'name': 'CometDates', 'components': [
            {'type': 'Caelix.CometDatesTable', 'fields': {'cometDates': table}}]}]), f, indent=1)
        f.write('\n')


def scene(objects):
    return {'objects': objects}


def tree(bodies):
    """Scene objects named by body id, each child of its parent body; bodies
    whose parent is not in the list are roots."""
    nodes = {}
    for b in bodies:
        c = dict(b['calc'])
        kind = c.pop('type')
        nodes[b['id']] = {'name': b['id'], 'components': [{'type': kind, 'fields': c}], 'children': []}
    roots = []
    for b in bodies:
        parent = nodes.get(b['parent'])
        (parent['children'] if parent else roots).append(nodes[b['id']])
    return roots


def main():
    bodies = []
    sun = physical('sun', {'type': 'Caelix.Calc'})
    bodies.append({'id': 'sun', 'parent': '', 'kind': 'star', 'calc': sun})
    for pid in ('mercury', 'venus', 'earth', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune'):
        c = physical(pid, planet(pid))
        if pid == 'mars':
            c['type'] = 'Caelix.CalcMars'
        bodies.append({'id': pid, 'parent': 'sun', 'kind': 'planet', 'calc': c})
    bodies.append({'id': 'pluto', 'parent': 'sun', 'kind': 'dwarf',
                   'calc': physical('pluto', planet('pluto'))})
    for did, el in DWARFS.items():
        c = elliptic_from_elements(*el)
        c.update({'smAxis': {'AU': r7(el[0])}, 'orbitalPeriod': r7(el[0] ** 1.5)})
        bodies.append({'id': did, 'parent': 'sun', 'kind': 'dwarf', 'calc': physical(did, c)})

    # The Moon: mean elements of date (node, perigee, mean anomaly) moved to the
    # J2000 equinox by removing the general precession from the node.
    moon = {'type': 'Caelix.CalcMoon', 'calcMetrics': 'Km',
            'N0': r7(125.1228 + PRECESSION_DEG_PER_DAY * (J2000_JD - DAY0_JD)),
            'N1': r7(-0.0529538083 - PRECESSION_DEG_PER_DAY),
            'i0': 5.1454, 'i1': 0.0, 'w0': 318.0634, 'w1': 0.1643573223,
            'a0': r7(60.2666 * 6378.14), 'a1': 0.0, 'e0': 0.0549, 'e1': 0.0,
            'M0': 115.3654, 'M1': 13.0649929509,
            'smAxis': {'km': 384400.0}, 'orbitalPeriod': r7(27.321661 / 365.25)}
    bodies.append({'id': 'moon', 'parent': 'earth', 'kind': 'moon', 'calc': physical('moon', moon)})

    for parent, (epoch, tilt, moons) in SATELLITES.items():
        for (mid, a, e, peri, M, inc, node, n, rad, rot) in moons:
            c = elliptic_from_elements(a, e, inc, node, peri, M, epoch, metrics='Km', n=n)
            c.update({'smAxis': {'km': float(a)}, 'orbitalPeriod': r7(360.0 / n / 365.25),
                      'axialMatrixEnabled': True,
                      'axialMatrix': {'angle': tilt, 'axis': [1.0, 0.0, 0.0]},
                      'radius': {'km': rad}, 'radiusEqatorial': {'km': rad}, 'radiusPolar': {'km': rad},
                      'rotationPeriod': rot, 'axialTilt': 0.0, 'rotationStart': 0.0})
            bodies.append({'id': mid, 'parent': parent, 'kind': 'moon', 'calc': c})

    for cid in PERIODIC_COMETS:
        bodies.append({'id': cid, 'parent': 'sun', 'kind': 'comet', 'calc': with_radius(cid, comet_elliptic(cid))})
    for cid in NEAR_PARABOLIC:
        bodies.append({'id': cid, 'parent': 'sun', 'kind': 'comet', 'calc': with_radius(cid, comet_parabolic(cid))})

    with open(os.path.join(HERE, 'solar_system.json'), 'w', encoding='utf-8') as f:
        json.dump(scene(tree(bodies)), f, indent=1)
        f.write('\n')
    write_spacecraft()
    write_comet_dates()


if __name__ == '__main__':
    main()
