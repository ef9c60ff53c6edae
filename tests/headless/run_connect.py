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
import socket
import subprocess
import sys
import tempfile
import threading
import time

TELNETD = "/usr/sbin/telnetd"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run(exe, args, timeout=30):
    return subprocess.run([exe] + args, capture_output=True, timeout=timeout)


def check(name, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
    return ok


def telnetd_case(exe):
    with tempfile.TemporaryDirectory() as tmp:
        session = os.path.join(tmp, "session.sh")
        with open(session, "w") as f:
            # The server drops the output of a program that ends at once.
            f.write('#!/bin/sh\necho "TERM=$TERM"\necho "SIZE=$(stty size)"\necho "hello from the session"\n'
                    'sleep 1\n')
        os.chmod(session, 0o755)
        port = free_port()
        server = subprocess.Popen(
            ["timeout", "30", "socat", f"TCP-LISTEN:{port},bind=127.0.0.1,reuseaddr,fork",
             f"EXEC:{TELNETD} -h -E {session},nofork"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(0.5)
            r = run(exe, ["--connect", "127.0.0.1", "--port", str(port), "--seconds", "10",
                          "--until-close", "--rows", "4"])
        finally:
            server.terminate()
            server.wait(timeout=10)
        out = r.stdout.decode("latin-1")
        ok = check("telnetd: exit 0", r.returncode == 0, r.stderr.decode("latin-1"))
        ok &= check("telnetd: the session sees TERM=wy50", out.startswith("TERM=wy50"), repr(out))
        ok &= check("telnetd: the session's tty has 24 rows and 80 columns", "\nSIZE=24 80\n" in out, repr(out))
        ok &= check("telnetd: output on the screen", "hello from the session" in out, repr(out))
        ok &= check("telnetd: the close is reported", b"Connection lost" in r.stderr, repr(r.stderr))
        return ok


def one_connection(handle):
    """A host on 127.0.0.1 that takes one connection and gives it to handle
    (a 5 s timeout on each read; a socket error ends the session). Returns
    the listener and the host's thread."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(10)

    def host():
        try:
            conn, _ = listener.accept()
        except OSError:
            return
        conn.settimeout(5)
        try:
            handle(conn)
        except OSError:
            pass
        conn.close()

    t = threading.Thread(target=host)
    t.start()
    return listener, t


def scripted_case(exe):
    got = []

    def session(conn):
        data = b""
        while len(data) < 5:
            chunk = conn.recv(100)
            if not chunk:
                break
            data += chunk
        got.append(data)
        conn.sendall(b"\xff\xfb\x01ready\r\n")
        time.sleep(0.3)

    listener, t = one_connection(session)
    start = time.time()
    r = run(exe, ["--connect", "127.0.0.1", "--port", str(listener.getsockname()[1]), "--send", "ab\\xffc",
                  "--seconds", "20", "--until-close", "--rows", "1"])
    t.join(15)
    listener.close()
    ok = check("scripted: --send arrives with IAC doubled", got == [b"ab\xff\xffc"], repr(got))
    ok &= check("scripted: the screen", r.stdout.decode("latin-1").startswith("ready"), repr(r.stdout))
    ok &= check("scripted: --until-close ends early", time.time() - start < 10)

    port = free_port()
    r = run(exe, ["--connect", "127.0.0.1", "--port", str(port), "--seconds", "1"])
    ok &= check("refused: exit 1", r.returncode == 1)
    ok &= check("refused: the controller's message", b"Unable to connect - (127.0.0.1)" in r.stderr,
                repr(r.stderr))
    return ok


def socket_host(replies):
    """A plain-socket host on 127.0.0.1: reads the login line, sends reply."""
    got = []

    def session(conn):
        data = b""
        while not data.endswith(b"\r\n") and len(data) < 400:
            chunk = conn.recv(100)
            if not chunk:
                break
            data += chunk
        got.append(data)
        conn.sendall(replies)
        # Whatever the terminal answers (a Telnet layer would answer WILL).
        conn.settimeout(0.3)
        answer = b""
        try:
            while len(answer) < 100:
                chunk = conn.recv(100)
                if not chunk:
                    break
                answer += chunk
        except socket.timeout:
            pass
        got.append(answer)

    listener, t = one_connection(session)
    return listener, t, got


def socket_case(exe):
    ok = True
    with tempfile.TemporaryDirectory() as config:
        listener, t, got = socket_host(b"plain \xff\xfb\x01socket\r\n")
        port = listener.getsockname()[1]
        ini = os.path.join(config, "RIZIZU.INI")
        with open(ini, "w") as f:
            f.write(f"[Tcp]\r\nPort={port}\r\nUser=carol\r\n")
        r = run(exe, ["--config", config, "--connect", "127.0.0.1", "--method", "socket", "--seconds", "10",
                      "--until-close", "--rows", "1"])
        t.join(15)
        listener.close()
        line = got[0] if got else b""
        ok &= check("socket: exit 0", r.returncode == 0, r.stderr.decode("latin-1"))
        ok &= check("socket: the login line from the settings",
                    line.endswith(b"~carol~W~DAVOREDE40\r\n") and line.count(b"~") == 3, repr(got))
        # The Telnet command bytes are data here: 0xFF and 0xFB reach the
        # emulator, which shows no glyph for them; "\x01" neither.
        screen = r.stdout.decode("latin-1")
        ok &= check("socket: the host's bytes reach the screen", screen.startswith("plain ")
                    and "socket" in screen, repr(screen))
        ok &= check("socket: IAC WILL is data, not answered", got[1:] == [b""], repr(got))
        with open(ini, "rb") as f:
            stored = f.read()
        ok &= check("socket: the Method setting is not written", b"Method" not in stored, repr(stored))

        listener, t, got = socket_host(b"second\r\n")
        r = run(exe, ["--config", config, "--connect", "127.0.0.1", "--method", "socket", "--port",
                      str(listener.getsockname()[1]), "--user", "dave", "--seconds", "10", "--until-close",
                      "--rows", "1"])
        t.join(15)
        listener.close()
        ok &= check("socket: --port and --user before the settings",
                    len(got) == 2 and got[0].endswith(b"~dave~W~DAVOREDE40\r\n"), repr(got))
        ok &= check("socket: second screen", r.stdout.decode("latin-1").startswith("second"), repr(r.stdout))

    r = run(exe, ["--connect", "127.0.0.1", "--method", "rlogin"])
    ok &= check("socket: an unknown method is a usage error", r.returncode == 2 and b"--method" in r.stderr,
                repr(r.stderr))
    return ok


def main():
    exe = os.path.abspath(sys.argv[1])
    ok = True
    if not (os.path.exists(TELNETD) and subprocess.run(["which", "socat"], capture_output=True).returncode == 0):
        print("FAIL inetutils-telnetd and socat are needed (scripts/setup installs them)")
        ok = False
    else:
        ok &= telnetd_case(exe)
    ok &= scripted_case(exe)
    ok &= socket_case(exe)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
