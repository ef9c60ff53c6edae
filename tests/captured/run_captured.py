#!/usr/bin/env python3
"""Replays captured sessions of real programs through davorede-headless.

usage: run_captured.py EXE DIR

A capture is NAME.bin (the bytes a program wrote to a wy50 terminal) and
NAME.screen (the 24 lines another terminal showed running the same program
with the same keys; see NAME.txt and tests/capture/capture.py). The stream is
fed on standard input in a fresh temporary working directory, and rows 0 to
23 of the output (the data rows; the status row is not compared) must match
the expected lines, trailing blanks aside.

Line-drawing characters are compared as one class: the terminal shows the
Wyse graphics characters as code page 437 bytes, the other terminal as
Unicode box characters, and the two need not pick the same shape for the same
request (corner, tee, line). Every box-drawing or shade character on either
side becomes "#" before the lines are compared; everything else must be equal.

Each stream is also fed one byte per block, which must print exactly the same
as the default blocks. And each stream is read by wy50_model.py, a model of
the wy50 terminfo entry's rules written from the entry alone (the automatic
wrap without the delayed one, the cursor moves, the editing sequences): the
screen the entry says a Wyse 50 shows must be the expected screen too, so
that the other terminal's screen is also the one the bytes mean on a wy50.
Ends with the line "N passed, N failed" and a non-zero exit on any failure.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.runner import Runner  # noqa: E402
from hostlib.screens import first_difference, screen_rows  # noqa: E402

import wy50_model  # noqa: E402

DATA_ROWS = 24
BOX = "#"


def neutral(line):
    """The line with every box-drawing and shade character (U+2500-U+259F) as BOX."""
    return "".join(BOX if "\u2500" <= c <= "\u259f" else c for c in line)


def load_captures(directory):
    captures = []
    for entry in sorted(os.listdir(directory)):
        if not entry.endswith(".bin"):
            continue
        name = entry[:-len(".bin")]
        base = os.path.join(directory, name)
        with open(base + ".bin", "rb") as f:
            data = f.read()
        with open(base + ".screen", encoding="utf-8") as f:
            want = f.read().split("\n")[:DATA_ROWS]
        want += [""] * (DATA_ROWS - len(want))
        captures.append((name, data, want))
    return captures


def difference(got, want):
    return first_difference(got, want, same=lambda g, w: neutral(g) == neutral(w))


def check_capture(runner, name, data, want):
    result = runner.run([], data)
    if result.returncode != 0:
        runner.check(name, False, f"exit {result.returncode}, stderr {result.stderr[:200]!r}")
        return
    # The data rows, as the characters code page 437 shows.
    detail = difference(screen_rows(result.stdout, DATA_ROWS, "cp437"), want)
    runner.check(name, not detail, detail)
    model = difference(wy50_model.screen(data), want)
    runner.check(f"{name} as the wy50 entry reads it", not model, model)
    again = runner.run(["--block", "1"], data)
    runner.check(f"{name} with --block 1", again.returncode == 0 and again.stdout == result.stdout,
                 f"exit {again.returncode}" if again.returncode else "output differs from the default blocks")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    runner = Runner(sys.argv[1])
    captures = load_captures(sys.argv[2])
    if not captures:
        print(f"no captures in {sys.argv[2]}")
        return 1
    for name, data, want in captures:
        check_capture(runner, name, data, want)
    return runner.finish()


if __name__ == "__main__":
    sys.exit(main())
