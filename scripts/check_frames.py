#!/usr/bin/env python3
"""Checks that a folder holds the first N frames the app writes
(frame_00000.png ...) and that each shows a picture, not a blank screen.

A frame counts as a picture when it has at least MIN_LIT pixels brighter than
the darkest tenth of the range and at least MIN_COLOURS distinct colours. Reads
8-bit RGB or RGBA PNGs without interlace (what the app writes) with the
standard library only. Exits 1 with the reason when a frame is missing or
blank."""
import struct
import sys
import zlib
from pathlib import Path

MIN_LIT = 500
MIN_COLOURS = 32


def read_png(path):
    data = path.read_bytes()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG file')
    pos, idat, header = 8, bytearray(), None
    while pos + 8 <= len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
        pos += 12 + length
    if header is None:
        raise ValueError('no header chunk')
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f'unsupported PNG form (depth {depth}, colour type {colour}, interlace {interlace})')
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                ul = prev[i - channels] if i >= channels else 0
                p = left + up - ul
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - ul)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else ul)) & 255
            elif kind != 0:
                raise ValueError(f'bad filter {kind} in row {y}')
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def main():
    folder, count = Path(sys.argv[1]), int(sys.argv[2])
    failed = False
    for index in range(count):
        path = folder / f'frame_{index:05d}.png'
        if not path.is_file():
            print(f'{path}: missing')
            failed = True
            continue
        try:
            width, height, channels, rows = read_png(path)
        except (ValueError, zlib.error) as error:
            print(f'{path}: unreadable ({error})')
            failed = True
            continue
        lit, colours = 0, set()
        for row in rows:
            for x in range(0, width * channels, channels):
                pixel = row[x:x + 3]
                colours.add(pixel)
                if max(pixel) > 25:
                    lit += 1
        verdict = 'ok' if lit >= MIN_LIT and len(colours) >= MIN_COLOURS else 'blank'
        print(f'{path}: {width}x{height}, {lit} lit pixels, {len(colours)} colours: {verdict}')
        failed |= verdict != 'ok'
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
