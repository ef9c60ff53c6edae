#!/usr/bin/env python3
"""Instructions per byte of the receive path: callgrind over the whole
davorede-headless process, fed 4 MiB of each of the four kinds of traffic of
bench/receive_bench.cpp in 500-byte blocks.

    instructions.py HEADLESS [--keep DIR]

The process's start-up and end (settings, the screen dump at the end) are
measured by the same run on an empty stream and subtracted: the figure is
(instructions with the stream - instructions without it) / stream bytes. Both
counts are printed, so the subtraction can be checked. With --keep the
callgrind output files stay in DIR (callgrind.KIND.out), for callgrind_annotate.

The counts do not depend on the machine's neighbours: they are the figures to
compare versions by (the throughput figures of scripts/bench move with them).
"""
import concurrent.futures
import os
import random
import re
import subprocess
import sys
import tempfile

SIZE = 4 << 20

# name, label, the target
KINDS = [
    ("scrolling", "scrolling text", 8),
    ("cursor", "cursor-addressed updates", 15),
    ("short", "short lines", 25),
    ("attributes", "attribute-heavy forms", 40),
    ("fields", "forms, 11 fields a row", 40),
    ("update", "forms rewritten in place", 40),
]


def printable(rnd):
    return chr(0x21 + rnd.randrange(0x5E))


def field(rnd):
    """A form's field: a label in reverse, then the normal attribute again (its
    mark stays where no text follows at once)."""
    return "\x1bG4" + "".join(printable(rnd) for _ in range(4)) + "\x1bG0"


def make_stream(kind):
    """The traffic of bench/receive_bench.cpp's MakeStream, SIZE bytes."""
    rnd = random.Random(42)
    parts = []
    size = 0
    while size < SIZE:
        if kind == "scrolling":
            s = "".join(printable(rnd) for _ in range(79)) + "\r\n"
        elif kind == "short":
            s = "".join(printable(rnd) for _ in range(10)) + "\r\n"
        elif kind == "cursor":
            s = ("\x1b=" + chr(0x20 + rnd.randrange(24)) + chr(0x20 + rnd.randrange(60)) +
                 "".join(printable(rnd) for _ in range(20)))
        elif kind == "attributes":
            s = "".join("\x1bG4" + "".join(printable(rnd) for _ in range(4)) + "\x1bG0 "
                        for _ in range(6)) + "\r\n"
        elif kind == "fields":
            s = "".join(field(rnd) for _ in range(11)) + "\r\n"
        else:
            s = "\x1b=" + chr(0x20 + rnd.randrange(24)) + chr(0x20 + 4 * rnd.randrange(11)) + field(rnd)
        parts.append(s)
        size += len(s)
    return "".join(parts).encode("latin-1")[:SIZE]


def instructions(headless, stream, work, name):
    out = os.path.join(work, "callgrind.%s.out" % name)
    config = os.path.join(work, "config")
    os.makedirs(config, exist_ok=True)
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                    headless, "--config", config, "--block", "500", stream],
                   cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(out) as f:
        for line in f:
            m = re.match(r"(?:summary|totals):\s+(\d+)", line)
            if m:
                return int(m.group(1))
    raise RuntimeError("no instruction count in " + out)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    headless = os.path.abspath(argv[1])
    keep = None
    if len(argv) >= 4 and argv[2] == "--keep":
        keep = os.path.abspath(argv[3])
        os.makedirs(keep, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        work = keep or tmp
        files = {"empty": os.path.join(tmp, "empty.bin")}
        open(files["empty"], "wb").close()
        for name, _, _ in KINDS:
            files[name] = os.path.join(tmp, name + ".bin")
            with open(files[name], "wb") as f:
                f.write(make_stream(name))
        with concurrent.futures.ThreadPoolExecutor(max_workers=7) as pool:
            runs = {name: pool.submit(instructions, headless, path, work, name)
                    for name, path in files.items()}
            counts = {name: run.result() for name, run in runs.items()}
    base = counts["empty"]
    print("start-up and end (an empty stream): %d instructions, subtracted below" % base)
    print("%-26s %14s %10s %8s" % ("stream (4 MiB)", "instructions", "per byte", "target"))
    for name, label, target in KINDS:
        per_byte = (counts[name] - base) / SIZE
        mark = "met" if per_byte <= target else "not met"
        print("%-26s %14d %10.2f %8s" % (label, counts[name], per_byte, "%d %s" % (target, mark)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
