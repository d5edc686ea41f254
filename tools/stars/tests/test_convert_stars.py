#!/usr/bin/env python3
"""Converter checks on small fixtures written here: proper motion, combined
light, designations and the identifier rules."""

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

    def test_each_identifier_on_one_star_near_its_place(self):
        a, b = cs.equatorial(18.55, -38.72), cs.equatorial(18.5506, -38.72)  # 7" apart
        far = cs.equatorial(6.0, 30.0)
        stars = [dict(hip=1, comp=0, u=a, hd=-1, hr=-1), dict(hip=2, comp=0, u=b, hd=-1, hr=-1),
                 dict(hip=3, comp=0, u=far, hd=-1, hr=-1), dict(hip=4, comp=0, u=cs.equatorial(7.0, 30.0), hd=-1, hr=-1)]
        # 1 and 2 carry each other's numbers; 3 one whose HD lies 72 degrees
        # away; 4 claims the HR of 1 a second time, with an HD of no place.
        cross = [(1, 0, 100, 10), (2, 0, 101, 11), (3, 0, 102, 12), (4, 0, 103, 11)]
        places = {100: [b], 101: [a], 102: [cs.equatorial(12.0, -40.0)]}
        log = []
        cs.assign_identifiers(stars, cross, places, log.append)
        self.assertEqual([(s['hd'], s['hr']) for s in stars], [(101, 11), (100, 10), (-1, -1), (103, -1)])
        self.assertTrue(any('dropped' in m for m in log))


if __name__ == '__main__':
    unittest.main()
