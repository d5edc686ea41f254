#!/usr/bin/env python3
"""The names of the objects in every shipped language, from the translation
catalogues of Debian's data packages:

- stellarium-data: translations/stellarium-skycultures/<lang>.qm (the names of
  planets, moons, dwarf planets, constellations, stars and deep-sky objects,
  each with a comment saying what it names: "major planet", "moon", ...) and
  translations/stellarium/<lang>.qm (the same words in the program's own
  catalogue);
- kstars-data: /usr/share/locale/<lang>/LC_MESSAGES/kstars.mo (constellation
  names in the context "Constellation name (optional)", planet and moon names).

For every English term under "objects/list/" (content/terms/en.json) the
converter looks for the English name in these catalogues, preferring the entry
whose comment matches the kind of the object, and writes the translations of
each language into OUT_DIR/<code>.json with an OUT_DIR/languages.json index,
the format the program reads its terms in (a third source, below the authored
terms: a name written in content/terms/<code>.json wins). A name no catalogue
translates keeps its English form (the localisation fallback), as do names a
catalogue gives unchanged.

Usage: convert_object_names.py OUT_DIR EN_TERMS LANGUAGES_JSON
           [--stellarium DIR] [--kstars-locale DIR]
"""

import argparse
import json
import os
import re
import struct
import sys

# The catalogue language of each program language code.
CATALOGUE_CODES = {'zh': ['zh_CN', 'zh'], 'fa': ['fa'], 'de': ['de'], 'ko': ['ko']}
KSTARS_CONSTELLATION_CONTEXT = 'Constellation name (optional)'


def read_qm(path):
    """The messages of a Qt .qm catalogue: (source, comment, translation)."""
    with open(path, 'rb') as f:
        data = f.read()
    if len(data) < 16 or data[:4] != b'\x3c\xb8\x64\x18':
        raise ValueError('not a .qm catalogue')
    out = []
    p = 16
    while p + 5 <= len(data):
        tag = data[p]
        (length,) = struct.unpack('>I', data[p + 1:p + 5])
        p += 5
        end = p + length
        if end > len(data):
            raise ValueError('section past the end')
        if tag == 0x69:  # the messages
            q = p
            src, cmt, tr = None, '', None
            while q < end:
                t = data[q]
                q += 1
                if t == 1:  # end of a message
                    if src is not None and tr:
                        out.append((src, cmt, tr))
                    src, cmt, tr = None, '', None
                elif t in (3, 6, 7, 8):
                    if q + 4 > end:
                        raise ValueError('field past the end')
                    (n,) = struct.unpack('>I', data[q:q + 4])
                    q += 4
                    if n == 0xFFFFFFFF:
                        n = 0
                    if q + n > end:
                        raise ValueError('field past the end')
                    raw = data[q:q + n]
                    q += n
                    if t == 3:
                        if tr is None:
                            tr = raw.decode('utf-16-be', 'replace')
                    elif t == 6:
                        src = raw.decode('utf-8', 'replace')
                    elif t == 8:
                        cmt = raw.decode('utf-8', 'replace')
                elif t in (5, 9):
                    q += 4  # obsolete: a hash
                else:
                    raise ValueError('unknown message field %d' % t)
        p = end
    return out


def read_mo(path):
    """The messages of a GNU .mo catalogue: (context, source, translation)."""
    with open(path, 'rb') as f:
        data = f.read()
    if len(data) < 28:
        raise ValueError('not a .mo catalogue')
    magic = struct.unpack('<I', data[:4])[0]
    order = '<' if magic == 0x950412de else '>' if struct.unpack('>I', data[:4])[0] == 0x950412de else None
    if order is None:
        raise ValueError('not a .mo catalogue')
    _, count, originals, translations = struct.unpack(order + '4I', data[4:20])
    out = []
    for i in range(count):
        olen, ooff = struct.unpack(order + '2I', data[originals + 8 * i:originals + 8 * i + 8])
        tlen, toff = struct.unpack(order + '2I', data[translations + 8 * i:translations + 8 * i + 8])
        if ooff + olen > len(data) or toff + tlen > len(data):
            raise ValueError('string past the end')
        original = data[ooff:ooff + olen].decode('utf-8', 'replace')
        translated = data[toff:toff + tlen].decode('utf-8', 'replace')
        context = ''
        if '\x04' in original:
            context, original = original.split('\x04', 1)
        original = original.split('\x00', 1)[0]  # the singular of a plural entry
        translated = translated.split('\x00', 1)[0]
        if translated:
            out.append((context, original, translated))
    return out


def kind_of(term):
    """What a term names, for picking the catalogue entry with that comment."""
    parts = term.split('/')
    if len(parts) < 3:
        return 'other'
    group = parts[2]
    if term == 'objects/list/sun':
        return 'sun'
    if group == 'planets':
        if parts[-1].endswith('_moonName'):
            return 'skip'
        return 'planet' if len(parts) == 4 else 'moon'
    if group == 'dwarfPlanets':
        return 'dwarf'
    if group == 'constellations':
        return 'constellation'
    if group in ('comets', 'spacecrafts', 'solarSystem'):
        return 'skip'
    return 'other'


PREFERRED_COMMENTS = {
    'planet': ['major planet'],
    'moon': ['moon'],
    'dwarf': ['dwarf planet', 'minor planet', 'plutino', 'cubewano', 'scattered disc object'],
    'sun': ['star'],
    'constellation': [''],
    'other': [''],
}


def capitals_only(text):
    letters = [c for c in text if c.isalpha()]
    return bool(letters) and all(not c.islower() for c in letters) and any(c.isupper() for c in letters)


def clean(text):
    """A catalogue's name as a label: the Latin name some catalogues add in
    brackets ("큰곰자리(URSA MAJOR)") and surrounding spaces dropped."""
    text = re.sub(r'\s*\([A-Za-z .\'-]+\)\s*$', '', text)
    return text.strip()


class Catalogues:
    def __init__(self):
        # English name -> [(comment, translation)], in reading order.
        self.stellarium = {}
        # English name (upper-cased) -> translation, constellation context only.
        self.kstars_constellations = {}
        # English name -> translation, without context.
        self.kstars = {}

    def add_qm(self, messages):
        for src, cmt, tr in messages:
            self.stellarium.setdefault(src, []).append((cmt, tr))

    def add_mo(self, messages):
        for ctx, src, tr in messages:
            if ctx == KSTARS_CONSTELLATION_CONTEXT:
                self.kstars_constellations.setdefault(src.upper(), tr)
            elif not ctx:
                self.kstars.setdefault(src, tr)

    def lookup(self, english, kind):
        if kind == 'skip':
            return None
        if kind == 'constellation':
            # kstars-data gives them in capitals in some languages (drawn so
            # there); those are left to stellarium's.
            tr = clean(self.kstars_constellations.get(english.upper(), ''))
            if tr and not capitals_only(tr):
                return tr
        entries = self.stellarium.get(english, [])
        for wanted in PREFERRED_COMMENTS.get(kind, ['']):
            for cmt, tr in entries:
                if cmt == wanted and tr.strip():
                    return clean(tr)
        if kind in ('planet', 'moon', 'dwarf', 'sun') and entries:
            # Any entry of the name ("scale", "short day name" are other words).
            for cmt, tr in entries:
                if cmt in ('', 'star') and tr.strip():
                    return clean(tr)
        if kind in ('planet', 'moon', 'dwarf'):
            tr = self.kstars.get(english)
            if tr and not capitals_only(tr):
                return clean(tr)
        return None


def load_catalogues(code, stellarium_dir, kstars_dir, log):
    cats = Catalogues()
    found = []
    for cat_code in CATALOGUE_CODES.get(code, [code]):
        for sub in ('stellarium-skycultures', 'stellarium'):
            path = os.path.join(stellarium_dir, sub, cat_code + '.qm')
            if os.path.isfile(path):
                try:
                    cats.add_qm(read_qm(path))
                    found.append(path)
                except (OSError, ValueError) as e:
                    log('Object names: catalogue [%s] unreadable: %s; skipped' % (path, e))
        path = os.path.join(kstars_dir, cat_code, 'LC_MESSAGES', 'kstars.mo')
        if os.path.isfile(path):
            try:
                cats.add_mo(read_mo(path))
                found.append(path)
            except (OSError, ValueError) as e:
                log('Object names: catalogue [%s] unreadable: %s; skipped' % (path, e))
        if found:
            break
    return cats, found


def convert(out_dir, en_terms, languages, stellarium_dir, kstars_dir, log=lambda m: print(m, file=sys.stderr)):
    names = {k: v for k, v in en_terms.items() if k.startswith('objects/list/') and isinstance(v, str)}
    os.makedirs(out_dir, exist_ok=True)
    index = {'languages': []}
    counts = {}
    for lang in languages:
        code = lang.get('code', '')
        if not isinstance(code, str) or not re.fullmatch(r'[a-z]{2,3}(_[A-Za-z]{2,4})?', code) or code == 'en':
            continue
        cats, found = load_catalogues(code, stellarium_dir, kstars_dir, log)
        if not found:
            log('Object names: no catalogue for [%s]; its names stay English' % code)
        terms = {}
        for term in sorted(names):
            tr = cats.lookup(names[term], kind_of(term))
            if tr and tr != names[term]:
                terms[term] = tr
        file = code + '.json'
        write_atomic(os.path.join(out_dir, file), json.dumps(terms, ensure_ascii=False, indent=1, sort_keys=True) + '\n')
        index['languages'].append({'name': lang.get('name', code), 'code': code, 'file': file})
        counts[code] = len(terms)
    write_atomic(os.path.join(out_dir, 'languages.json'), json.dumps(index, ensure_ascii=False, indent=1) + '\n')
    return counts


def write_atomic(path, text):
    temp = path + '.tmp'
    with open(temp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(temp, path)


def main(argv):
    ap = argparse.ArgumentParser(description='Object names from Debian translation catalogues')
    ap.add_argument('out_dir')
    ap.add_argument('en_terms')
    ap.add_argument('languages')
    ap.add_argument('--stellarium', default='/usr/share/stellarium/translations')
    ap.add_argument('--kstars-locale', default='/usr/share/locale')
    a = ap.parse_args(argv)
    with open(a.en_terms, encoding='utf-8') as f:
        en = json.load(f)
    with open(a.languages, encoding='utf-8') as f:
        languages = json.load(f).get('languages', [])
    counts = convert(a.out_dir, en, languages, a.stellarium, a.kstars_locale)
    print('Object names written [%s]: %s' % (a.out_dir, ', '.join('%s %d' % kv for kv in sorted(counts.items()))))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
