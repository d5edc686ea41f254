#!/usr/bin/env python3
"""Packs the Korean and Simplified Chinese faces of the Noto Sans CJK
collection (Debian's fonts-noto-cjk, SIL Open Font License 1.1) as two font
packages under "Fonts" in the generated packed data, with the package list
"Fonts/index.json" that the font registry reads.

A package is a zip archive with "manifest.json" and one "font" asset: the
face taken out of the collection as a standalone OpenType file (its tables
copied, offsets and the head checksum made anew). The package file names
carry the strings by which the registry recognises their language
("korean-unbom", "simhei sdf").

Beside each package, a tiny face with only the letters of the language's
own name (its "ui/language/ownName" term, cut out of the same face with
HarfBuzz's subsetter), listed under "languageNameFonts" in the index: the
language list draws every language's name whatever the interface language,
without loading a whole package. Without the subsetter library the list
stays empty (and a line says so).

    pack_fonts.py OUT_DIR [--collection PATH] [--terms DIR]
    pack_fonts.py --self-test

Writes each file beside its place and renames it over, so an interrupted run
leaves no half-written package.
"""

import argparse
import io
import json
import os
import struct
import sys
import zipfile

DEFAULT_COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"

# (family name in the collection, package file, asset name, terms file,
# language-name face)
PACKAGES = [
    ("Noto Sans CJK KR", "linux_korean-unbom.bundle", "NotoSansCJKkr-Regular", "ko.json", "LanguageNameKorean.otf"),
    ("Noto Sans CJK SC", "linux_simhei sdf.bundle", "NotoSansCJKsc-Regular", "zh.json", "LanguageNameChinese.otf"),
]
OWN_NAME_TERM = "ui/language/ownName"


class FontError(Exception):
    pass


def face_offsets(data):
    """Offsets of the faces' table directories: one for a plain font file."""
    if len(data) < 12:
        raise FontError("file too short")
    if data[:4] != b"ttcf":
        return [0]
    count = struct.unpack_from(">I", data, 8)[0]
    if count == 0 or count > 256 or 12 + 4 * count > len(data):
        raise FontError("bad collection header")
    return list(struct.unpack_from(">%dI" % count, data, 12))


def table_records(data, offset):
    if offset + 12 > len(data):
        raise FontError("table directory out of the file")
    sfnt, count = struct.unpack_from(">4sH", data, offset)
    if count == 0 or count > 512 or offset + 12 + 16 * count > len(data):
        raise FontError("bad table directory")
    tables = []
    for i in range(count):
        tag, checksum, start, length = struct.unpack_from(">4sIII", data, offset + 12 + 16 * i)
        if start + length > len(data):
            raise FontError("table %r out of the file" % tag)
        tables.append((tag, checksum, start, length))
    return sfnt, tables


def family_name(data, tables):
    """The Windows English family name (name id 1), or None."""
    for tag, _, start, length in tables:
        if tag != b"name":
            continue
        if length < 6:
            return None
        _, count, strings = struct.unpack_from(">HHH", data, start)
        for i in range(count):
            rec = start + 6 + 12 * i
            if rec + 12 > start + length:
                return None
            platform, encoding, language, name_id, size, at = struct.unpack_from(">HHHHHH", data, rec)
            if platform == 3 and encoding == 1 and language == 0x409 and name_id == 1:
                raw = data[start + strings + at:start + strings + at + size]
                return raw.decode("utf-16-be", errors="replace")
    return None


def checksum(block):
    block = block + b"\0" * (-len(block) % 4)
    return sum(struct.unpack(">%dI" % (len(block) // 4), block)) & 0xFFFFFFFF


def standalone_font(data, offset):
    """One face of a collection as a standalone OpenType file."""
    sfnt, tables = table_records(data, offset)
    tables = sorted(tables, key=lambda t: t[0])
    count = len(tables)
    power = 1
    while power * 2 <= count:
        power *= 2
    search_range = power * 16
    entry_selector = power.bit_length() - 1
    header = struct.pack(">4sHHHH", sfnt, count, search_range, entry_selector, count * 16 - search_range)
    body = io.BytesIO()
    records = []
    at = 12 + 16 * count
    head_at = None
    for tag, _, start, length in tables:
        block = bytearray(data[start:start + length])
        if tag == b"head":
            if length < 12:
                raise FontError("head table too short")
            block[8:12] = b"\0\0\0\0"
            head_at = at
        records.append(struct.pack(">4sIII", tag, checksum(bytes(block)), at, length))
        body.write(block)
        body.write(b"\0" * (-length % 4))
        at += length + (-length % 4)
    out = bytearray(header + b"".join(records) + body.getvalue())
    if head_at is not None:
        adjust = (0xB1B0AFBA - checksum(bytes(out))) & 0xFFFFFFFF
        out[head_at + 8:head_at + 12] = struct.pack(">I", adjust)
    return bytes(out)


def find_face(data, family):
    for offset in face_offsets(data):
        _, tables = table_records(data, offset)
        if family_name(data, tables) == family:
            return offset
    raise FontError("no face named %r in the collection" % family)


def package_bytes(asset_name, font):
    manifest = {"format": 1, "assets": [{"name": asset_name, "type": "font", "file": asset_name + ".otf"}]}
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        z.writestr(zipfile.ZipInfo("manifest.json"), json.dumps(manifest, indent=1), zipfile.ZIP_DEFLATED)
        # Stored: the face loads straight from the archive's bytes.
        z.writestr(zipfile.ZipInfo(asset_name + ".otf"), font, zipfile.ZIP_STORED)
    return buf.getvalue()


def own_name(terms_file):
    """The language's own name from its terms file; FontError without one."""
    try:
        with open(terms_file, encoding="utf-8") as f:
            name = json.load(f).get(OWN_NAME_TERM, "")
    except (OSError, ValueError) as e:
        raise FontError("terms file %s: %s" % (terms_file, e))
    if not isinstance(name, str) or not name.strip():
        raise FontError("terms file %s has no %s" % (terms_file, OWN_NAME_TERM))
    return name


def subsetter():
    """HarfBuzz's subsetter through ctypes, or None when it is not there."""
    import ctypes
    try:
        hb = ctypes.CDLL("libharfbuzz-subset.so.0")
    except OSError:
        return None
    vp, ui = ctypes.c_void_p, ctypes.c_uint
    for fn, res, args in (("hb_blob_create", vp, [ctypes.c_char_p, ui, ctypes.c_int, vp, vp]),
                          ("hb_face_create", vp, [vp, ui]), ("hb_subset_input_create_or_fail", vp, []),
                          ("hb_subset_input_unicode_set", vp, [vp]), ("hb_set_add", None, [vp, ui]),
                          ("hb_subset_or_fail", vp, [vp, vp]), ("hb_face_reference_blob", vp, [vp]),
                          ("hb_blob_get_data", ctypes.POINTER(ctypes.c_char), [vp, ctypes.POINTER(ui)]),
                          ("hb_blob_destroy", None, [vp]), ("hb_face_destroy", None, [vp]),
                          ("hb_subset_input_destroy", None, [vp])):
        getattr(hb, fn).restype = res
        getattr(hb, fn).argtypes = args

    def subset(font, text):
        """The face of `font` (a standalone font file) cut to the letters of `text`."""
        blob = hb.hb_blob_create(font, len(font), 1, None, None)
        face = hb.hb_face_create(blob, 0)
        request = hb.hb_subset_input_create_or_fail()
        out = None
        if request:
            letters = hb.hb_subset_input_unicode_set(request)
            for ch in text:
                hb.hb_set_add(letters, ord(ch))
            made = hb.hb_subset_or_fail(face, request)
            if made:
                out_blob = hb.hb_face_reference_blob(made)
                size = ctypes.c_uint()
                at = hb.hb_blob_get_data(out_blob, ctypes.byref(size))
                out = ctypes.string_at(at, size.value) if size.value else None
                hb.hb_blob_destroy(out_blob)
                hb.hb_face_destroy(made)
            hb.hb_subset_input_destroy(request)
        hb.hb_face_destroy(face)
        hb.hb_blob_destroy(blob)
        if not out:
            raise FontError("the subsetter made no face for %r" % text)
        return out

    return subset


def write_atomic(path, data):
    tmp = path + ".part"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def pack(out_dir, collection, terms_dir=None):
    with open(collection, "rb") as f:
        data = f.read()
    folder = os.path.join(out_dir, "Fonts")
    os.makedirs(folder, exist_ok=True)
    subset = subsetter() if terms_dir else None
    if terms_dir and not subset:
        print("pack_fonts: no libharfbuzz-subset.so.0: no language-name faces", file=sys.stderr)
    entries = []
    name_fonts = []
    for family, file_name, asset, terms_file, name_font in PACKAGES:
        font = standalone_font(data, find_face(data, family))
        blob = package_bytes(asset, font)
        write_atomic(os.path.join(folder, file_name), blob)
        entries.append({"path": "Fonts/" + file_name, "size": len(blob), "source": "StreamingAssets"})
        if subset:
            write_atomic(os.path.join(folder, name_font), subset(font, own_name(os.path.join(terms_dir, terms_file))))
            name_fonts.append("Fonts/" + name_font)
    index = json.dumps({"bundleSources": entries, "languageNameFonts": name_fonts}, indent=1) + "\n"
    write_atomic(os.path.join(folder, "index.json"), index.encode())


def self_test():
    """Extracts each face of a small made-up collection and reads it back."""
    def table(tag, payload):
        return tag, payload

    def name_table(family):
        text = family.encode("utf-16-be")
        return struct.pack(">HHH", 0, 1, 18) + struct.pack(">HHHHHH", 3, 1, 0x409, 1, len(text), 0) + text

    head = b"\0\1\0\0" + b"\0" * 50
    faces = [[table(b"head", head), table(b"name", name_table(n)), table(b"CFF ", b"shared glyphs")]
             for n in ("Face KR", "Face SC")]
    # Lay the collection out: header, two directories, then the tables.
    dir_size = 12 + 16 * 3
    at = 12 + 8 + 2 * dir_size
    blobs = b""
    dirs = []
    shared_at = None
    for tables in faces:
        recs = b""
        for tag, payload in tables:
            if tag == b"CFF " and shared_at is not None:
                recs += struct.pack(">4sIII", tag, 0, shared_at, len(payload))
                continue
            recs += struct.pack(">4sIII", tag, 0, at + len(blobs), len(payload))
            if tag == b"CFF ":
                shared_at = at + len(blobs)
            blobs += payload + b"\0" * (-len(payload) % 4)
        dirs.append(struct.pack(">4sHHHH", b"OTTO", 3, 32, 1, 16) + recs)
    data = b"ttcf" + struct.pack(">HHI", 2, 0, 2) + struct.pack(">II", 20, 20 + dir_size) + b"".join(dirs) + blobs
    assert face_offsets(data) == [20, 20 + dir_size]
    for family in ("Face KR", "Face SC"):
        font = standalone_font(data, find_face(data, family))
        offsets = face_offsets(font)
        assert offsets == [0]
        _, tables = table_records(font, 0)
        assert [t[0] for t in tables] == [b"CFF ", b"head", b"name"], tables
        assert family_name(font, tables) == family
        assert checksum(font) == 0xB1B0AFBA
        cff = [t for t in tables if t[0] == b"CFF "][0]
        assert font[cff[2]:cff[2] + cff[3]] == b"shared glyphs"
    try:
        find_face(data, "Face JP")
        raise AssertionError("a missing face was found")
    except FontError:
        pass
    for bad in (b"", b"ttcf" + b"\0" * 4 + b"\xff\xff\xff\xff", b"OTTO\xff\xff" + b"\0" * 6):
        try:
            face_offsets(bad) and table_records(bad, face_offsets(bad)[0])
            raise AssertionError("bad data accepted: %r" % bad)
        except FontError:
            pass
    pkg = zipfile.ZipFile(io.BytesIO(package_bytes("A-b_1", b"font bytes")))
    assert json.loads(pkg.read("manifest.json"))["assets"][0] == {"name": "A-b_1", "type": "font", "file": "A-b_1.otf"}
    assert pkg.read("A-b_1.otf") == b"font bytes"
    print("pack_fonts self-test: 1 passed, 0 failed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir", nargs="?")
    parser.add_argument("--collection", default=DEFAULT_COLLECTION)
    parser.add_argument("--terms", help="the folder of the language terms files")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        self_test()
        return 0
    if not args.out_dir:
        parser.error("OUT_DIR is needed")
    try:
        pack(args.out_dir, args.collection, args.terms)
    except (OSError, FontError) as e:
        print("pack_fonts: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
