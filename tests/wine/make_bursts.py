#!/usr/bin/env python3
"""Writes the host bursts of the window tests into a folder.

    make_bursts.py DIR

Each file is what a host application sends at once: a listing of N lines of
80 columns with CR LF ("lines30", "lines300", "lines2000"), and "mixed": a
listing with region scrolls, inserted and deleted lines and characters in
between (ESC g, ESC E, ESC R, ESC Q, ESC W). Each comes with line-by-line
scrolling ("-slow", ESC ` c <) and fast scroll ("-fast", ESC ` c @). Every
burst hides the cursor first (ESC ` 0), so that the caret, which fast scroll
leaves behind on purpose, marks no cell of the window's pixels. The last line
of a listing is "line N" and its filler; "mixed" ends with "mixed done" on
row 23.
"""
import os
import sys

ESC = b"\x1b"
MODES = {"slow": ESC + b"`c<", "fast": ESC + b"`c@"}


def line(i):
    return (b"line %-5d" % i).ljust(80, b"=")


def listing(n):
    return b"".join(line(i) + b"\r\n" for i in range(1, n + 1))


def at(row, col):
    return ESC + b"=" + bytes([0x20 + row, 0x20 + col])


def mixed():
    out = b""
    for i in range(1, 401):
        out += (b"mixed %d " % i) * 4 + b"\r\n"
        if i % 7 == 0:  # a rectangle of rows 3..12, columns 10..49 up or down
            out += ESC + b"g" + bytes([0x20 + 10, 0x20 + 3, 0x20 + 40, 0x20 + 10]) + (b"0" if i % 14 else b"1") + b"1"
        if i % 11 == 0:
            out += at(5 + i % 15, 0) + ESC + b"E"
        if i % 13 == 0:
            out += at(2 + i % 17, 0) + ESC + b"R"
        if i % 5 == 0:
            out += at(i % 23, 20) + ESC + b"Q" * 3
        if i % 9 == 0:
            out += at(i % 21, 3) + ESC + b"W" * 2
        out += at(23, 0)
    return out + at(23, 0) + b"mixed done"


def main(folder):
    os.makedirs(folder, exist_ok=True)
    bodies = {"lines30": listing(30), "lines300": listing(300), "lines2000": listing(2000), "mixed": mixed()}
    for name, body in bodies.items():
        for mode, switch in MODES.items():
            with open(os.path.join(folder, "%s-%s" % (name, mode)), "wb") as f:
                f.write(ESC + b"`0" + switch + body)


if __name__ == "__main__":
    main(sys.argv[1])
