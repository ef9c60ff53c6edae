#!/usr/bin/env python3
"""davorede-headless with the host profiles and per-host connections.

usage: run_profiles.py EXE

Paste (--paste FILE) per profile: each CR LF, lone CR and lone LF of the
file arrives as the profile's Enter, also for 64 KiB of Windows text.
Bad --profile and --backspace values and a bad HOST:PORT are usage errors.
Per-host connections against scripted hosts on 127.0.0.1: a host whose
settings section says "socket" and a login user is connected with the plain
socket and that user though no --method is given, at the port of
HOST:PORT; a host stored with the Unix profile gets its keys and Enter
(--keys, --type) as wy50 declares them; the same host with --profile host
as the host applications expect them.
Ends with the line "N passed, N failed" and a non-zero exit on any failure.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.loopback import Host, read_until  # noqa: E402
from hostlib.runner import Runner  # noqa: E402
from hostlib.screens import host_bytes  # noqa: E402


def replies(result):
    return host_bytes(result.stdout)


def paste_cases(runner):
    with tempfile.TemporaryDirectory() as tmp:
        text = os.path.join(tmp, "paste.txt")
        with open(text, "wb") as f:
            f.write(b"one\r\ntwo\rthree\nfour\r\n\r\nend")
        for profile, enter in (("host", b"\r\n"), ("unix", b"\r")):
            r = runner.run(["--rows", "0", "--replies", "--profile", profile, "--paste", text])
            want = enter.join([b"one", b"two", b"three", b"four", b"", b"end"])
            runner.check(f"paste, {profile} profile: every line end is one Enter", replies(r) == want,
                         repr(replies(r)))
        big = os.path.join(tmp, "big.txt")
        lines = [b"line %05d of a pasted Windows file" % i for i in range(1900)]
        data = b"\r\n".join(lines) + b"\r\n"
        assert len(data) >= 65536
        with open(big, "wb") as f:
            f.write(data)
        r = runner.run(["--rows", "0", "--replies", "--profile", "unix", "--paste", big])
        got = replies(r)
        runner.check("paste, 64 KiB of Windows text: as many lines arrive, no LF",
                     got.count(b"\r") == len(lines) and b"\n" not in got and got.split(b"\r")[:-1] == lines,
                     "%d CR, %d LF" % (got.count(b"\r"), got.count(b"\n")))
        r = runner.run(["--rows", "0", "--replies", "--profile", "host", "--paste", big])
        runner.check("paste, 64 KiB in the host applications' profile: unchanged", replies(r) == data)
        r = runner.run(["--paste", os.path.join(tmp, "missing.txt")])
        runner.check("paste: a missing file fails with a message",
                     r.returncode == 1 and b"cannot open" in r.stderr, repr(r.stderr))


def usage_cases(runner):
    for args, word in ((["--profile", "vt100"], b"--profile"), (["--backspace", "ctrl-h"], b"--backspace"),
                       (["--connect", "host:http"], b"--connect"), (["--connect", ":23"], b"--connect")):
        r = runner.run(args)
        runner.check(f"usage error: {' '.join(args)}", r.returncode == 2 and word in r.stderr, repr(r.stderr))


def serve_one(reply, wait_for):
    """A host on 127.0.0.1 for one connection: sends reply, then keeps what
    arrives until wait_for is in it (or 5 s pass)."""
    got = []

    def host(conn):
        try:
            conn.sendall(reply)
        except OSError:
            pass
        got.append(read_until(conn, wait_for))

    return Host(host), got


def per_host_cases(runner):
    with tempfile.TemporaryDirectory() as config:
        with open(os.path.join(config, "RIZIZU.INI"), "w") as f:
            f.write("[Tcp]\r\nMethod=telnet\r\nPort=1\r\nUser=carol\r\n"
                    "[127.0.0.1]\r\nMethod=socket\r\nLoginUser=till4\r\nProfile=unix\r\n")
        host, got = serve_one(b"unix host\r\n", b"ls\r")
        port = host.port
        r = runner.run(["--config", config, "--connect", f"127.0.0.1:{port}", "--seconds", "5", "--rows", "1",
                        "--keys", "0x108,0x100,0x105", "--type", "lx\\bs\\r"])
        host.stop(15)
        data = got[0] if got else b""
        line, _, rest = data.partition(b"\r\n")
        runner.check("per host: the host's own method and user, at the port of HOST:PORT",
                     r.returncode == 0 and line.endswith(b"~till4~W~DAVOREDE40"), repr(data) + repr(r.stderr))
        runner.check("per host: the Unix profile's Page Up, Left, Delete, Backspace and Enter",
                     rest == b"\x1bJ\x08\x1bWlx\x7fs\r", repr(rest))
        runner.check("per host: the host's screen", r.stdout.startswith(b"unix host"), repr(r.stdout))

        host, got = serve_one(b"", b"s\r\n")
        port = host.port
        r = runner.run(["--config", config, "--connect", f"127.0.0.1:{port}", "--profile", "host",
                        "--user", "dave", "--seconds", "5", "--keys", "0x108", "--type", "x\\bs\\r"])
        host.stop(15)
        data = got[0] if got else b""
        line, _, rest = data.partition(b"\r\n")
        runner.check("per host: --profile host and --user over the host's settings",
                     line.endswith(b"~dave~W~DAVOREDE40") and rest == b"\x1cx\x08s\r\n", repr(data))
        with open(os.path.join(config, "RIZIZU.INI"), "rb") as f:
            stored = f.read()
        runner.check("per host: the options are not stored", b"dave" not in stored and b"host\r" not in stored,
                     repr(stored))


def main():
    runner = Runner(sys.argv[1])
    paste_cases(runner)
    usage_cases(runner)
    per_host_cases(runner)
    return runner.finish()


if __name__ == "__main__":
    sys.exit(main())
