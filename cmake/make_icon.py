#!/usr/bin/env python3
"""Writes the program's icon: a 32 x 32, 16-colour .ico of a small terminal
screen (a dark screen with two green text lines and a block cursor)."""
import struct
import sys

W = H = 32
# 16-colour palette, BGRA; 0 black, 1 grey frame, 2 dark screen, 3 green text
palette = [(0, 0, 0), (160, 160, 160), (40, 24, 16), (0, 200, 0)] + [(0, 0, 0)] * 12


def pixel(x, y):
    if x < 2 or x > 29 or y < 3 or y > 26:
        return 0
    if x < 4 or x > 27 or y < 5 or y > 24:
        return 1
    if y in (9, 10) and 6 <= x <= 22:
        return 3
    if y in (14, 15) and 6 <= x <= 16:
        return 3
    if 18 <= y <= 20 and 18 <= x <= 20:
        return 3
    return 2


def main(out_path):
    xor = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up rows, two pixels a byte
        for x in range(0, W, 2):
            xor.append((pixel(x, y) << 4) | pixel(x + 1, y))
    and_mask = bytes(W // 8 * H)  # every pixel opaque
    header = struct.pack("<IiiHHIIiiII", 40, W, H * 2, 1, 4, 0, len(xor) + len(and_mask), 0, 0, 16, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (b, g, r) in palette)
    image = header + pal + bytes(xor) + and_mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", W, H, 16, 0, 1, 4, len(image), 6 + 16)
    with open(out_path, "wb") as f:
        f.write(icondir + entry + image)


if __name__ == "__main__":
    main(sys.argv[1])
