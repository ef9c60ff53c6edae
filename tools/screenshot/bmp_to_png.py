#!/usr/bin/env python3
"""Converts a BMP picture of the test driver into a small PNG.

It reads 24- and 32-bit uncompressed BMP files (as the driver writes its
shots) and writes a palette image when there are at most 256 colours,
else RGB; rows unfiltered for the palette, the "up" filter for RGB,
deflated at the highest level. Nothing but the pixels goes into the file.

    bmp_to_png.py IN.bmp OUT.png
"""
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        sys.exit("%s: not a BMP file" % path)
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        sys.exit("%s: only uncompressed 24- and 32-bit BMP files are read" % path)
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        src = y if height < 0 else abs(height) - 1 - y  # bottom-up unless the height is negative
        line = data[offset + src * stride: offset + src * stride + width * step]
        rows.append([(line[x + 2], line[x + 1], line[x]) for x in range(0, width * step, step)])
    return width, abs(height), rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def write_png(path, width, height, rows):
    colours = sorted({p for row in rows for p in row})
    if len(colours) <= 256:
        index = {c: i for i, c in enumerate(colours)}
        depth = 8 if len(colours) > 16 else 4 if len(colours) > 4 else 2 if len(colours) > 2 else 1
        per_byte = 8 // depth
        raw = bytearray()
        for row in rows:
            raw.append(0)
            packed = bytearray((width + per_byte - 1) // per_byte)
            for x, p in enumerate(row):
                packed[x // per_byte] |= index[p] << (8 - depth * (x % per_byte + 1))
            raw += packed
        header = struct.pack(">IIBBBBB", width, height, depth, 3, 0, 0, 0)
        extra = chunk(b"PLTE", b"".join(bytes(c) for c in colours))
    else:
        raw = bytearray()
        previous = bytes(width * 3)
        for row in rows:
            line = bytes(v for p in row for v in p)
            raw.append(2)  # "up": each byte less the one above it
            raw += bytes((a - b) & 0xFF for a, b in zip(line, previous))
            previous = line
        header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
        extra = b""
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: bmp_to_png.py IN.bmp OUT.png")
    write_png(sys.argv[2], *read_bmp(sys.argv[1]))
