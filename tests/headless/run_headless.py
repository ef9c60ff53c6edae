#!/usr/bin/env python3
"""Runs davorede-headless as a user would: its options, its output and its
exit status.

usage: run_headless.py EXE

The screens the emulator makes of host bytes are the stream scripts'
(tests/streams); here are the program's own cases (CASES below): the keys
and text it types (--keys, --type, --profile, --backspace, --local), what
--rows, --block, --attrs, --cursor and --replies print. Each runs in a fresh
temporary working directory, and every case that does not choose its own
block size must also give the same output with --block 1. Besides the
cases: the screen-line file made in the working directory, the input given
as FILE, the exit codes of bad options and of an unreadable file, the
user-defined keys of a host loaded from a settings directory, and the
printer.
Ends with the line "N passed, N failed" and a non-zero exit on any failure.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.runner import Runner  # noqa: E402
from hostlib.screens import first_difference  # noqa: E402

SCREEN_LINE_FILE = "SCRLINES.SRC"
SCREEN_LINE_FILE_SIZE = 201 * 640
KEYS = "0x100,0x101,0x102,0x103,0x104,0x105,0x106,0x1106,0x107,0x108,0x109,0x10A"


def rows(count, **shown):
    """count screen rows as printed, all empty but shown (row_N="text")."""
    lines = [b""] * count
    for name, text in shown.items():
        lines[int(name[4:])] = text
    return b"".join(line + b"\n" for line in lines)


def cells(*words):
    """One row of --attrs: the words given, then blank cells, 80 in all."""
    words = list(words) + [0x20] * (80 - len(words))
    return " ".join("%08x" % w for w in words).encode() + b"\n"


# (name, options, host bytes on standard input, the whole standard output)
CASES = [
    ("all extras", ["--rows", "1", "--attrs", "--cursor", "--replies"], b"\x05z",
     b"z\n" + cells(0x7A) + b"cursor 0 1\nhost: 60\n"),
    # --attrs prints every row's text, then every row's cells.
    ("attrs", ["--rows", "2", "--attrs"], b"A\xff", b"A\xff\n\n" + cells(0x41, 0xFF) + cells()),
    ("block size", ["--block", "3"], b"\x1b=%*split\x1b\r=& cut", rows(25, row_5=b"          split", row_6=b"cut")),
    ("rows and cursor", ["--rows", "3", "--cursor"], b"ab\r\ncd\r\n\r\nnot shown", b"ab\ncd\n\ncursor 3 9\n"),
    ("no replies", ["--rows", "0", "--replies"], b"quiet", b"host:\n"),
    ("keys built in",
     ["--rows", "0", "--replies", "--keys", "0x10A,0x1119,0x210A,0x410F,0x4110,0x100,0x1100,0x2102,0x3102,0x11B"],
     b"", b"host: 01 40 0d 01 6f 0d 01 60 0d 01 6f 0d 15 1b 7b 7f\n"),
    # In local mode the keys come back into the terminal instead.
    ("keys in local mode", ["--rows", "1", "--cursor", "--replies", "--local", "--keys", "0x10A,0x100"],
     b"\x1bz@hi\x7f\x05", b"`hi\ncursor 0 2\nhost:\n"),
    ("keys programmed by the host", ["--rows", "25", "--replies", "--keys", "0x10A,0x110A,0x210A"],
     b"\x1bz@abc\x7f\x1bz`x\x7f\x1bz1ABCDEFGHIJ",
     rows(25, row_0=b"IJ", row_24=b"         ABCDEFG") + b"host: 61 62 63 78 01 60 0d\n"),
    ("host profile keys", ["--rows", "0", "--replies", "--profile", "host", "--keys", KEYS, "--type", "ab\\bc\\r"],
     b"", b"host: 15 0c 0b 0a 0e 0f 1e 17 1c 1d 01 40 0d 61 62 08 63 0d 0a\n"),
    ("unix profile keys", ["--rows", "0", "--replies", "--profile", "unix", "--keys", KEYS, "--type", "ab\\bc\\r"],
     b"", b"host: 08 0c 0b 0a 1b 51 1b 57 1e 1b 7b 1b 4a 1b 4b 01 40 0d 61 62 7f 63 0d\n"),
    ("unix profile, Backspace as BS",
     ["--rows", "0", "--replies", "--profile", "unix", "--backspace", "bs", "--type", "x\\b\\r"],
     b"", b"host: 78 08 0d\n"),
]


def output_difference(got, want):
    return first_difference(got.split(b"\n"), want.split(b"\n"), what="line", first=1)


def check_case(runner, name, args, data, want):
    result = runner.run(args, data)
    detail = f"exit {result.returncode}, stderr {result.stderr[:200]!r}" if result.returncode else \
        output_difference(result.stdout, want)
    runner.check(name, result.returncode == 0 and result.stdout == want, detail)
    if not any(a.startswith("--block") for a in args):
        again = runner.run(["--block", "1"] + args, data)
        runner.check(f"{name} with --block 1", again.returncode == 0 and again.stdout == want,
                     output_difference(again.stdout, want))


def check_program(runner):
    name, args, data, want = CASES[0]

    # The screen-line file appears in the working directory, full size.
    with tempfile.TemporaryDirectory() as tmp:
        runner.run([], b"", tmp)
        path = os.path.join(tmp, SCREEN_LINE_FILE)
        size = os.path.getsize(path) if os.path.exists(path) else None
        runner.check(f"{SCREEN_LINE_FILE} made in the working directory", size == SCREEN_LINE_FILE_SIZE,
                     f"size {size}")

    # The input given as FILE, and as "-" for standard input.
    with tempfile.TemporaryDirectory() as tmp:
        input_path = os.path.join(tmp, "input.bin")
        with open(input_path, "wb") as f:
            f.write(data)
        result = runner.run(args + [input_path])
        runner.check(f"{name} read from FILE", result.returncode == 0 and result.stdout == want,
                     output_difference(result.stdout, want))
    result = runner.run(args + ["-"], data)
    runner.check(f"{name} read from -", result.returncode == 0 and result.stdout == want,
                 output_difference(result.stdout, want))

    # A block size above the cap is capped, not refused.
    result = runner.run(["--block", "10000000"] + args, data)
    runner.check("--block above the cap", result.returncode == 0 and result.stdout == want,
                 output_difference(result.stdout, want))

    for bad in (["--bogus"], ["--block", "0"], ["--block", "-3"], ["--block"], ["--block", "12x"],
                ["--rows", "27"], ["--rows", "many"], ["--cursor=1"], ["a", "b"],
                ["--keys"], ["--keys", "0x10G"], ["--keys", "0x10000"], ["--keys", "0x10A,,0x10B"],
                ["--keys", "0x10A,"], ["--keys", ""], ["--keys", ",".join(["0x10A"] * 257)], ["--local=1"]):
        result = runner.run(bad)
        runner.check(f"usage error: {' '.join(bad)}",
                     result.returncode == 2 and b"usage:" in result.stderr and result.stdout == b"",
                     f"exit {result.returncode}, stderr {result.stderr[:120]!r}")

    result = runner.run(["--help"])
    runner.check("--help", result.returncode == 0 and result.stdout.startswith(b"usage:"), f"exit {result.returncode}")

    with tempfile.TemporaryDirectory() as tmp:
        missing = os.path.join(tmp, "no-such-input")
        result = runner.run([missing])
        runner.check("unreadable FILE", result.returncode == 1 and b"no-such-input" in result.stderr
                     and result.stdout == b"", f"exit {result.returncode}, stderr {result.stderr[:120]!r}")
        result = runner.run([tmp])
        runner.check("FILE that is a directory", result.returncode == 1 and result.stdout == b"",
                     f"exit {result.returncode}")


def check_settings(runner):
    """--host loads the host's user-defined keys from the settings in --config."""
    # CRLF, duplicate sections and no newline at the end, as files edited by hand may be.
    ini = (b"[payroll]\r\nkeyboard=vt keys\r\n[VT KEYS]\r\nKBD_LEFT=\\x1B\\x44\r\n"
           b"KBD_DOWN=\\x1G\r\n[payroll]\r\nkeyboard=other\r\n[vt keys]\r\nKBD_RIGHT=41")
    keys = ["--keys", "0x100,0x103,0x101", "--replies", "--rows", "0"]
    message = b"Read in Custom User Defined Keys: Invalid Hex Number Found in Custom String\n"
    with tempfile.TemporaryDirectory() as tmp:
        config = os.path.join(tmp, "config")
        os.mkdir(config)
        with open(os.path.join(config, "RIZIZU.INI"), "wb") as f:
            f.write(ini)
        result = runner.run(["--host", "payroll", "--config", config] + keys)
        runner.check("--host with keys from --config", result.returncode == 0
                     and result.stdout == b"host: 1b 44 01 0c\n" and result.stderr == message,
                     f"exit {result.returncode}, stdout {result.stdout!r}, stderr {result.stderr!r}")
        result = runner.run(["--host", "inventory", "--config=" + config] + keys)
        runner.check("--host without a keyboard section", result.returncode == 0
                     and result.stdout == b"host: 15 0a 0c\n", f"stdout {result.stdout!r}")
        # A missing settings directory gives the defaults and is not made by reading.
        missing = os.path.join(tmp, "missing")
        result = runner.run(["--host", "payroll", "--config", missing] + keys)
        runner.check("--config that does not exist", result.returncode == 0
                     and result.stdout == b"host: 15 0a 0c\n" and not os.path.exists(missing),
                     f"stdout {result.stdout!r}")
    for bad in (["--host"], ["--host="], ["--config"], ["--config="]):
        result = runner.run(bad)
        runner.check(f"usage error: {' '.join(bad)}",
                     result.returncode == 2 and b"usage:" in result.stderr and result.stdout == b"",
                     f"exit {result.returncode}, stderr {result.stderr[:120]!r}")


def check_printer(runner):
    """--printer DIR: each document a file DIR/print-N.bin in the order the
    documents end, spool files in the working directory; without it, DC2
    says "Cannot open printer." on standard error and the bytes are shown."""
    stream = (b"\x12ABC XYZ\x14" b"\x1b$hello\x1a" b"\x12one two"
              b"\x1bF$\x1b=!!\r\n\x00" + bytes(range(0x80, 0x100)) + b"\x1a\x14")
    for block in ("500", "1"):
        with tempfile.TemporaryDirectory() as tmp:
            printed = os.path.join(tmp, "printed")
            os.mkdir(printed)
            result = runner.run(["--printer", printed, "--rows", "1", "--block", block], stream, tmp)

            def read(*parts):
                path = os.path.join(tmp, *parts)
                return open(path, "rb").read() if os.path.exists(path) else None

            docs = sorted(os.listdir(printed))
            want_docs = [b"\r\nABC", b"hello", b"\x1b=!!\r\n\x00" + bytes(range(0x80, 0x100)), b"\r\none"]
            got_docs = [read("printed", f"print-{n}.bin") for n in range(1, 5)]
            runner.check(f"--printer: the documents in the order they end (block {block})",
                         result.returncode == 0 and got_docs == want_docs and len(docs) == 4
                         and result.stdout == b"XYZtwo\n" and result.stderr == b"",
                         f"exit {result.returncode}, files {docs}, stdout {result.stdout!r}, stderr {result.stderr!r}")
            runner.check(f"--printer: the spool files in the working directory (block {block})",
                         read("ZTPRINT.1") == b"hello" and read("ZTPRINT.2") == want_docs[2])
    result = runner.run(["--rows", "1"], b"\x12ABC XYZ")
    runner.check("without --printer: the message on standard error, the bytes on the screen",
                 result.returncode == 0 and result.stdout == b"ABC XYZ\n"
                 and result.stderr == b"Printer Error: Cannot open printer.\n", f"{result.stdout!r} {result.stderr!r}")
    with tempfile.TemporaryDirectory() as tmp:
        result = runner.run(["--printer", os.path.join(tmp, "missing")], b"")
        runner.check("--printer that is not a directory", result.returncode == 1 and b"not a directory" in result.stderr,
                     f"exit {result.returncode}")
    result = runner.run(["--printer"])
    runner.check("usage error: --printer", result.returncode == 2 and b"usage:" in result.stderr)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    runner = Runner(sys.argv[1])
    for name, args, data, want in CASES:
        check_case(runner, name, args, data, want)
    check_program(runner)
    check_settings(runner)
    check_printer(runner)
    return runner.finish()


if __name__ == "__main__":
    sys.exit(main())
