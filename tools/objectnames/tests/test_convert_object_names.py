#!/usr/bin/env python3
"""The object-name converter on small catalogues made here: the .qm and .mo
readers, the entry chosen by its comment (a planet's "major planet" entry,
not the short day name of the same word), the constellation names of
kstars-data preferred unless written in capitals, the Latin name in brackets
dropped, names without translation left out (they fall back to English) and
a broken catalogue logged and skipped."""

import json
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import convert_object_names as c  # noqa: E402


def qm(messages):
    """A .qm catalogue of (source, comment, translation)."""
    body = b''
    for src, cmt, tr in messages:
        t = tr.encode('utf-16-be')
        s = src.encode('utf-8')
        m = cmt.encode('utf-8')
        body += b'\x03' + struct.pack('>I', len(t)) + t
        body += b'\x06' + struct.pack('>I', len(s)) + s
        body += b'\x07' + struct.pack('>I', 0)
        body += b'\x08' + struct.pack('>I', len(m)) + m
        body += b'\x01'
    magic = bytes.fromhex('3cb86418caef9c95cd211cbf60a1bddd')
    return magic + b'\x69' + struct.pack('>I', len(body)) + body


def mo(messages):
    """A .mo catalogue of (context, source, translation)."""
    keys = [((ctx + '\x04') if ctx else '') + src for ctx, src, _ in messages]
    values = [tr for _, _, tr in messages]
    n = len(keys)
    header = 28
    originals = header
    translations = originals + 8 * n
    data_start = translations + 8 * n
    ob = b''
    tb = b''
    otable = b''
    ttable = b''
    pos = data_start
    for k in keys:
        e = k.encode('utf-8')
        otable += struct.pack('<2I', len(e), pos)
        ob += e + b'\x00'
        pos += len(e) + 1
    for v in values:
        e = v.encode('utf-8')
        ttable += struct.pack('<2I', len(e), pos)
        tb += e + b'\x00'
        pos += len(e) + 1
    return struct.pack('<7I', 0x950412de, 0, n, originals, translations, 0, 0) + otable + ttable + ob + tb


EN = {
    'objects/list/planets/mercury': 'Mercury',
    'objects/list/planets/earth/moon': 'Moon',
    'objects/list/planets/mars_moonName': 'Moon of Mars',
    'objects/list/sun': 'Sun',
    'objects/list/constellations/array82': 'Ursa Major',
    'objects/list/constellations/array8': 'Bootes',
    'objects/list/comets/halley': '1P/Halley',
    'objects/list/dwarfPlanets/pluto': 'Pluto',
    'ui/back': 'Back',
}


class Converter(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        self.stellarium = os.path.join(root, 'st')
        self.kstars = os.path.join(root, 'loc')
        os.makedirs(os.path.join(self.stellarium, 'stellarium-skycultures'))
        os.makedirs(os.path.join(self.stellarium, 'stellarium'))
        for code in ('xx', 'yy'):
            os.makedirs(os.path.join(self.kstars, code, 'LC_MESSAGES'))
        self.out = os.path.join(root, 'out')
        self.logs = []

    def tearDown(self):
        self.dir.cleanup()

    def write(self, path, data):
        with open(path, 'wb') as f:
            f.write(data)

    def run_converter(self, languages):
        return c.convert(self.out, EN, languages, self.stellarium, self.kstars, log=self.logs.append)

    def read(self, code):
        with open(os.path.join(self.out, code + '.json'), encoding='utf-8') as f:
            return json.load(f)

    def test_entries_are_chosen_by_kind_and_cleaned(self):
        self.write(os.path.join(self.stellarium, 'stellarium-skycultures', 'xx.qm'), qm([
            ('Sun', 'short day name', 'So'),
            ('Sun', 'star', 'Sonne'),
            ('Mercury', '', 'Quecksilber'),
            ('Mercury', 'major planet', 'Merkur'),
            ('Moon', 'scale', 'Mondskala'),
            ('Moon', 'moon', 'Mond'),
            ('Ursa Major', '', 'Großer Bär'),
            ('Bootes', '', 'Bärenhüter'),
            ('Pluto', 'minor planet', 'Pluto'),
        ]))
        self.write(os.path.join(self.kstars, 'xx', 'LC_MESSAGES', 'kstars.mo'), mo([
            ('Constellation name (optional)', 'URSA MAJOR', 'GROSSER BÄR'),
            ('Constellation name (optional)', 'BOOTES', 'Hirte (BOOTES)'),
            ('', 'Moon of Mars', 'should not be used'),
        ]))
        counts = self.run_converter([{'name': 'Xx', 'code': 'xx'}, {'name': 'English', 'code': 'en'}])
        got = self.read('xx')
        self.assertEqual(got['objects/list/sun'], 'Sonne')
        self.assertEqual(got['objects/list/planets/mercury'], 'Merkur')
        self.assertEqual(got['objects/list/planets/earth/moon'], 'Mond')
        # kstars-data's capitals are left for stellarium-data's name.
        self.assertEqual(got['objects/list/constellations/array82'], 'Großer Bär')
        # kstars-data's own name, its Latin name in brackets dropped.
        self.assertEqual(got['objects/list/constellations/array8'], 'Hirte')
        # Unchanged names, designations, interface words: not written.
        for term in ('objects/list/dwarfPlanets/pluto', 'objects/list/comets/halley',
                     'objects/list/planets/mars_moonName', 'ui/back'):
            self.assertNotIn(term, got)
        self.assertEqual(counts, {'xx': 5})
        with open(os.path.join(self.out, 'languages.json'), encoding='utf-8') as f:
            self.assertEqual(json.load(f), {'languages': [{'name': 'Xx', 'code': 'xx', 'file': 'xx.json'}]})

    def test_bad_or_missing_catalogues_leave_the_names_english(self):
        self.write(os.path.join(self.stellarium, 'stellarium-skycultures', 'yy.qm'), b'\x00' * 40)
        self.write(os.path.join(self.kstars, 'yy', 'LC_MESSAGES', 'kstars.mo'), b'\x01\x02')
        good = qm([('Mercury', 'major planet', 'Merkur')])
        # A truncated section is refused, not read past its end.
        self.write(os.path.join(self.stellarium, 'stellarium', 'yy.qm'), good[:-3])
        counts = self.run_converter([{'name': 'Yy', 'code': 'yy'}, {'name': 'Zz', 'code': 'zz'},
                                     {'name': 'Bad', 'code': '../x'}])
        self.assertEqual(counts, {'yy': 0, 'zz': 0})
        self.assertEqual(self.read('yy'), {})
        self.assertEqual(len([m for m in self.logs if 'unreadable' in m]), 3)
        self.assertTrue(any('no catalogue for [zz]' in m for m in self.logs))
        self.assertFalse(os.path.exists(os.path.join(self.out, '..', 'x.json')))


if __name__ == '__main__':
    unittest.main()
