#!/usr/bin/env python3
"""Runs davorede-headless on the cases of a directory, as a user would.

usage: run_headless.py EXE DIR

A case is NAME.in (the host bytes, fed on standard input), NAME.args (optional,
one line of options) and NAME.out (the exact standard output expected). Each
run happens in a fresh temporary working directory. Every case that does not
choose its own block size must also give the same output with --block 1.
Besides the cases: the screen-line file made in the working directory, the
input given as FILE, the exit codes of bad options and of an unreadable file,
and the user-defined keys of a host loaded from a settings directory.
Ends with the line "N passed, N failed" and a non-zero exit on any failure.
"""
import os
import shlex
import sys
import tempfile

from headless_runner import Runner, case_bases

SCREEN_LINE_FILE = "SCRLINES.SRC"
SCREEN_LINE_FILE_SIZE = 201 * 640


def first_difference(got, want):
    got_lines, want_lines = got.split(b"\n"), want.split(b"\n")
    for i, (g, w) in enumerate(zip(got_lines, want_lines)):
        if g != w:
            return f"line {i + 1}: got {g!r}, expected {w!r}"
    return f"got {len(got_lines)} lines, expected {len(want_lines)}"


def load_cases(directory):
    cases = []
    for name, base in case_bases(directory, ".in"):
        with open(base + ".in", "rb") as f:
            data = f.read()
        args = []
        if os.path.exists(base + ".args"):
            with open(base + ".args", encoding="utf-8") as f:
                args = shlex.split(f.readline())
        with open(base + ".out", "rb") as f:
            out = f.read()
        cases.append((name, data, args, out))
    return cases


def check_case(runner, name, data, args, want):
    result = runner.run(args, data)
    ok = result.returncode == 0 and result.stdout == want
    detail = f"exit {result.returncode}, stderr {result.stderr[:200]!r}" if result.returncode else ""
    if result.returncode == 0 and result.stdout != want:
        detail = first_difference(result.stdout, want)
    runner.check(f"{name} {' '.join(args)}".rstrip(), ok, detail)
    if not any(a.startswith("--block") for a in args):
        again = runner.run(["--block", "1"] + args, data)
        runner.check(f"{name} with --block 1", again.returncode == 0 and again.stdout == want,
                     first_difference(again.stdout, want))


def check_program(runner, cases):
    name, data, args, want = cases[0]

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
                     first_difference(result.stdout, want))
    result = runner.run(args + ["-"], data)
    runner.check(f"{name} read from -", result.returncode == 0 and result.stdout == want,
                 first_difference(result.stdout, want))

    # A block size above the cap is capped, not refused.
    result = runner.run(["--block", "10000000"] + args, data)
    runner.check("--block above the cap", result.returncode == 0 and result.stdout == want,
                 first_difference(result.stdout, want))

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
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    runner = Runner(sys.argv[1])
    cases = load_cases(sys.argv[2])
    if not cases:
        print(f"no cases in {sys.argv[2]}")
        return 1
    for name, data, args, want in cases:
        check_case(runner, name, data, args, want)
    check_program(runner, cases)
    check_settings(runner)
    check_printer(runner)
    print(f"{runner.passed} passed, {runner.failed} failed")
    return 1 if runner.failed else 0


if __name__ == "__main__":
    sys.exit(main())
