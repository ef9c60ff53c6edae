#!/usr/bin/env python3
"""davorede-headless --connect against real peers on 127.0.0.1.

usage: run_connect.py EXE

A real Telnet server (inetutils-telnetd, started per connection by socat with
a session program instead of a login): its negotiation is answered, the
session sees TERM=wy50 and a tty of 24 rows and 80 columns (the window size
the terminal sends when telnetd asks for it), and its output reaches the
screen. A scripted host:
the bytes of --send arrive (IAC doubled), --until-close ends the run early,
and a refused connect fails with the controller's message. The plain socket
(--method socket): the login line with "Port" and "User" from the settings
or from --port and --user, the host's bytes unchanged, and the user's
"Method" setting left alone.
Every server is bounded by a timeout and stopped by this script.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.checks import Checks  # noqa: E402
from hostlib.loopback import Host, read_exactly, read_line, read_quiet  # noqa: E402
from hostlib.process import Program, free_port, stop  # noqa: E402
from hostlib import telnetd  # noqa: E402

CHECKS = Checks()
check = CHECKS.check


def run(exe, args, timeout=30):
    return Program(exe).run(args, timeout=timeout)


def telnetd_case(exe):
    with tempfile.TemporaryDirectory() as tmp:
        session = os.path.join(tmp, "session.sh")
        with open(session, "w") as f:
            # The server drops the output of a program that ends at once.
            f.write('#!/bin/sh\necho "TERM=$TERM"\necho "SIZE=$(stty size)"\necho "hello from the session"\n'
                    'sleep 1\n')
        os.chmod(session, 0o755)
        server, port = telnetd.start(session, 30)
        try:
            r = run(exe, ["--connect", "127.0.0.1", "--port", str(port), "--seconds", "10",
                          "--until-close", "--rows", "4"])
        finally:
            stop(server)
        out = r.stdout.decode("latin-1")
        check("telnetd: exit 0", r.returncode == 0, r.stderr.decode("latin-1"))
        check("telnetd: the session sees TERM=wy50", out.startswith("TERM=wy50"), repr(out))
        check("telnetd: the session's tty has 24 rows and 80 columns", "\nSIZE=24 80\n" in out, repr(out))
        check("telnetd: output on the screen", "hello from the session" in out, repr(out))
        check("telnetd: the close is reported", b"Connection lost" in r.stderr, repr(r.stderr))


def scripted_case(exe):
    got = []

    def session(conn):
        # The five bytes --send makes, and anything more that comes with them.
        got.append(read_exactly(conn, 5) + read_quiet(conn, 0.2))
        conn.sendall(b"\xff\xfb\x01ready\r\n")
        time.sleep(0.3)

    host = Host(session)
    start = time.time()
    r = run(exe, ["--connect", "127.0.0.1", "--port", str(host.port), "--send", "ab\\xffc",
                  "--seconds", "20", "--until-close", "--rows", "1"])
    host.stop(15)
    check("scripted: --send arrives with IAC doubled", got == [b"ab\xff\xffc"], repr(got))
    check("scripted: the screen", r.stdout.decode("latin-1").startswith("ready"), repr(r.stdout))
    check("scripted: --until-close ends early", time.time() - start < 10)

    port = free_port()
    r = run(exe, ["--connect", "127.0.0.1", "--port", str(port), "--seconds", "1"])
    check("refused: exit 1", r.returncode == 1)
    check("refused: the controller's message", b"Unable to connect - (127.0.0.1)" in r.stderr,
                repr(r.stderr))


def socket_host(replies):
    """A plain-socket host on 127.0.0.1: reads the login line, sends reply."""
    got = []

    def session(conn):
        got.append(read_line(conn))
        conn.sendall(replies)
        # Whatever the terminal answers (a Telnet layer would answer WILL).
        got.append(read_quiet(conn, 0.3))

    return Host(session), got


def socket_case(exe):
    with tempfile.TemporaryDirectory() as config:
        host, got = socket_host(b"plain \xff\xfb\x01socket\r\n")
        port = host.port
        ini = os.path.join(config, "RIZIZU.INI")
        with open(ini, "w") as f:
            f.write(f"[Tcp]\r\nPort={port}\r\nUser=carol\r\n")
        r = run(exe, ["--config", config, "--connect", "127.0.0.1", "--method", "socket", "--seconds", "10",
                      "--until-close", "--rows", "1"])
        host.stop(15)
        line = got[0] if got else b""
        check("socket: exit 0", r.returncode == 0, r.stderr.decode("latin-1"))
        check("socket: the login line from the settings",
                    line.endswith(b"~carol~W~DAVOREDE40\r\n") and line.count(b"~") == 3, repr(got))
        # The Telnet command bytes are data here: 0xFF and 0xFB reach the
        # emulator, which shows no glyph for them; "\x01" neither.
        screen = r.stdout.decode("latin-1")
        check("socket: the host's bytes reach the screen", screen.startswith("plain ")
                    and "socket" in screen, repr(screen))
        check("socket: IAC WILL is data, not answered", got[1:] == [b""], repr(got))
        with open(ini, "rb") as f:
            stored = f.read()
        check("socket: the Method setting is not written", b"Method" not in stored, repr(stored))

        host, got = socket_host(b"second\r\n")
        r = run(exe, ["--config", config, "--connect", "127.0.0.1", "--method", "socket", "--port",
                      str(host.port), "--user", "dave", "--seconds", "10", "--until-close", "--rows", "1"])
        host.stop(15)
        check("socket: --port and --user before the settings",
                    len(got) == 2 and got[0].endswith(b"~dave~W~DAVOREDE40\r\n"), repr(got))
        check("socket: second screen", r.stdout.decode("latin-1").startswith("second"), repr(r.stdout))

    r = run(exe, ["--connect", "127.0.0.1", "--method", "rlogin"])
    check("socket: an unknown method is a usage error", r.returncode == 2 and b"--method" in r.stderr,
                repr(r.stderr))


def main():
    exe = os.path.abspath(sys.argv[1])
    if not telnetd.available():
        check("inetutils-telnetd and socat are there (scripts/setup installs them)", False)
    else:
        telnetd_case(exe)
    scripted_case(exe)
    socket_case(exe)
    return CHECKS.finish()


if __name__ == "__main__":
    sys.exit(main())
