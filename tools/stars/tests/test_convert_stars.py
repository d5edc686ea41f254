#!/usr/bin/env python3
"""Converter checks on small fixtures written here: proper motion and epochs,
combined light, designations, the identifier rules and the Bright Star
Catalogue reader."""

import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import convert_stars as cs  # noqa: E402


class ConverterTest(unittest.TestCase):
    def test_proper_motion_moves_a_star_by_its_rate_over_the_years(self):
        # Barnard's star, 10.3"/yr north: 8.75 years move it 90".
        u = cs.equatorial(17.963, 4.69)
        v = cs.moved(u, (-802.8, 10362.5), 8.75)
        self.assertAlmostEqual(cs.separation(u, v), 8.75 * math.hypot(802.8, 10362.5) / 1000.0, delta=0.01)
        self.assertGreater(math.asin(v[2]), math.asin(u[2]))
        self.assertEqual(cs.moved(u, None, 8.75), u)
        pole = cs.moved((0.0, 0.0, 1.0), (0.0, 1000.0), 1.0)  # defined at the pole too
        self.assertAlmostEqual(cs.separation((0.0, 0.0, 1.0), pole), 1.0, delta=1e-3)

    def test_combined_light(self):
        self.assertAlmostEqual(cs.combined_magnitude([2.5, 4.66]), 2.36, delta=0.01)
        self.assertAlmostEqual(cs.combined_magnitude([1.0, 1.0]), 1.0 - 2.5 * math.log10(2.0), places=6)
        self.assertEqual(cs.combined_magnitude([3.0]), 3.0)

    def test_designations_keep_superscripts_and_components_share_a_greek_letter(self):
        text = (' 39953|γ_Vel\n 39953|γ2_Vel\n 88567|γ1_Sgr\n 79043|κ_Her\n 79043|7_Her_A\n 79045|7_Her_B\n'
                ' 87072|2_Sgr\n 87072|3_Sgr\n 104217|61_Cyg_B\n 104214|61_Cyg_A\n 1|b_Eri\n')
        with tempfile.NamedTemporaryFile('w', suffix='.fab', delete=False, encoding='utf-8') as f:
            f.write(text)
        try:
            des, comps = cs.read_designations(f.name)
        finally:
            os.unlink(f.name)
        vel, sgr, her = cs.ABRS.index('vel'), cs.ABRS.index('sgr'), cs.ABRS.index('her')
        self.assertEqual(des[39953], [-1, 2, 2, vel])
        self.assertEqual(des[88567], [-1, 2, 1, sgr])
        self.assertEqual(des[79045], [7, 9, -1, her])
        self.assertEqual(des[87072][0], 3)  # FLAMSTEED_FIXES
        self.assertNotIn(1, des)
        self.assertEqual(comps, {79043, 79045, 104214, 104217})

    def test_each_identifier_on_one_star_at_its_place(self):
        a, b = cs.equatorial(18.55, -38.72), cs.equatorial(18.5506, -38.72)  # 7" apart
        far = cs.equatorial(6.0, 30.0)
        near = cs.equatorial(7.0, 30.0)
        comp = cs.equatorial(7.0, 30.0045)  # 16" from `near`
        stars = [dict(hip=1, comp=0, u=a, hd=-1, hr=-1, appmag=4.0, rec_hd=101),
                 dict(hip=2, comp=0, u=b, hd=-1, hr=-1, appmag=4.5, rec_hd=100),
                 dict(hip=3, comp=0, u=far, hd=-1, hr=-1, appmag=5.0),
                 dict(hip=4, comp=0, u=near, hd=-1, hr=-1, appmag=5.0),
                 dict(hip=5, comp=2, u=comp, hd=-1, hr=-1, appmag=6.0),
                 dict(hip=6, comp=0, u=cs.equatorial(9.0, 10.0), hd=-1, hr=-1, appmag=8.5)]
        # 1 and 2: the cross-identifications swap their HD numbers, the
        # records at their places give them right (7 Peg, kappa CrA); 3 an HD
        # whose place is 72 degrees away; 4 claims the HR of 1 a second time
        # and an HD of no place; 5's only line is its system's (Albireo), and
        # the HD of that line lies 16" off, with no star there; 6 carries the HR
        # of a star two magnitudes brighter.
        cross = [(1, 0, 100, 10), (2, 0, 101, 11), (3, 0, 102, 12), (4, 0, 103, 10), (5, 0, 104, 13),
                 (6, 0, 105, 14)]
        places = {100: [b], 101: [a], 102: [cs.equatorial(12.0, -40.0)], 104: [cs.equatorial(7.0, 30.009)]}
        hr_places = {10: [a], 11: [b], 13: [comp]}
        log = []
        cs.assign_identifiers(stars, cross, places, log.append, hr_places, {14: 6.5})
        self.assertEqual([(s['hd'], s['hr']) for s in stars],
                         [(101, 10), (100, 11), (-1, 12), (103, -1), (-1, 13), (-1, -1)])
        self.assertTrue(any('dropped' in m for m in log))

    def test_each_record_moved_from_its_own_epoch(self):
        span = cs.CATALOGUE_EPOCH - cs.HIP_EPOCH
        pm = (3000.0, -1500.0)  # 29" in the 8.75 years
        u = cs.equatorial(1.0, 50.0)
        early = cs.moved(u, pm, -span)  # u at J1991.25

        def rec(place, hd):
            ra = math.degrees(math.atan2(place[1], place[0])) / 15.0 % 24.0
            return (ra, math.degrees(math.asin(place[2])), 100.0, hd, 5.0, 0.5, 'G0', pm[0], pm[1])
        # 1 kstars-data one epoch behind: the zoned record is at J2000. 2 and
        # 3 agree with their records (without an HD, as mu Cas's and
        # omicron-2 Eri's), so those tell nothing: the Bright Star Catalogue
        # decides, J2000 for 2 (mu Cas), J1991.25 for 3 (omicron-2 Eri). 4
        # is decided by nothing: J2000. 5 moves too little to tell. 6 is
        # checked by hand (Lacaille 9352, at J1991.25).
        zoned = {(1, 0): [u], (2, 0): [u], (3, 0): [early], (4, 0): [u], (5, 0): [u], (114046, 0): [early]}
        pms = {1: pm, 2: pm, 3: pm, 4: pm, 5: (0.1, 0.0), 114046: pm}
        records = [rec(early, 11), rec(u, 0), rec(early, 0)]
        joined = {(1, 0): 0, (2, 0): 1, (3, 0): 2}
        bright = {(2, 0): u, (3, 0): u}
        counts = {}
        out = cs.zoned_at_epoch(zoned, joined, records, pms, bright, counts)
        for key in zoned:
            self.assertLess(cs.separation(out[key], u), 0.01, key)
        self.assertEqual(counts, {'kstars-data one epoch apart': 1, 'Bright Star Catalogue': 2, 'default J2000': 1,
                                  'slow (either epoch within the limit)': 1, 'checked by hand': 1})

    def test_the_light_of_a_pair_is_counted_once(self):
        # gamma Vir: the record of A holds the pair's 2.74.
        mags, light = cs.system_light([3.40, 3.45], [2.74, None])
        self.assertAlmostEqual(light, 2.74, places=6)
        # Izar: both records are each component's own light.
        mags, light = cs.system_light([2.50, 4.65], [2.58, 4.66])
        self.assertEqual(mags, [2.58, 4.66])
        self.assertAlmostEqual(light, cs.combined_magnitude([2.58, 4.66]), places=6)
        # A record 0.4 off its single zoned star is another band or star.
        log = []
        mags, light = cs.system_light([5.10], [4.68], log.append)
        self.assertEqual((mags, light), ([5.10], 5.10))
        self.assertTrue(log)

    def test_bright_star_catalogue_lines(self):
        text = ('# comment\n-16.7161  6.7525 -1.46 "  9Alp CMa" 2491  48915 151881\n'
                '-60.8356 14.6600  1.33 "   Alp2Cen" 5460 128621      0\n 27.0750 14.7498  5.12 " 36Eps Boo" 5505 0 0\n')
        with tempfile.NamedTemporaryFile('w', delete=False, encoding='latin-1') as f:
            f.write(text)
        try:
            bright = cs.read_bright_stars(f.name)
        finally:
            os.unlink(f.name)
        self.assertEqual(sorted(bright), [2491, 5460, 5505])
        self.assertEqual(bright[2491][1:], (-1.46, 48915, '9Alp CMa'))
        self.assertEqual(bright[5505][2], -1)
        self.assertLess(cs.separation(bright[2491][0], cs.equatorial(6.7525, -16.7161)), 1e-6)


if __name__ == '__main__':
    unittest.main()
