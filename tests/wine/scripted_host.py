#!/usr/bin/env python3
"""A plain-socket host for the Windows program's end-to-end tests.

    scripted_host.py WORK_DIR [--telnet PORT] [--screen FILE] [--bursts DIR]

Listens on 127.0.0.1 (a free port, written to WORK_DIR/port) and serves one
connection at a time. With --telnet it listens on PORT instead and plays a
Telnet server first: it asks for the terminal type (DO TERMINAL-TYPE, then
SB TERMINAL-TYPE SEND) and keeps the answer in WORK_DIR/ttype-N.txt, then
goes on as below without a login line. Each connection N (from 1): the login line is read and
kept in WORK_DIR/login-N.txt, the host sends a small Wyse 50 screen that
names the connection ("Host screen N"), and every byte received afterwards is
appended to WORK_DIR/recv-N.bin. When the bytes "quit" CR LF arrive, the host
closes the connection. Each read of the received bytes is also written, in
hex, as one line of WORK_DIR/reads-N.txt, so that a test sees what the
terminal sent in one piece. It ends by itself after two minutes.

A few received sequences make the host answer, as a host application does
(REPLIES below): "lock" CR LF locks the terminal's typing (ESC F K 1), F2
unlocks it (ESC F K 0), "box" CR LF opens an input box at row 3, column 5
(ESC F L). With --screen FILE the host sends FILE's bytes in
place of its small screen. With --bursts DIR, "send NAME" CR LF makes the
host send the bytes of DIR/NAME (a name of letters, digits, "-" and "_"), all
at once, as a host application sends a report.
"""
import argparse
import os
import re
import socket
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.loopback import listen, read_line, write_whole  # noqa: E402

SEND = re.compile(rb"send ([A-Za-z0-9_-]+)\r\n")


IAC, SB, SE, WILL, DO = 255, 250, 240, 251, 253
TTYPE = 24

# What the host sends back when it has received a sequence.
REPLIES = [
    (b"lock\r\n", b"\x1bFK1"),
    (b"\x01A\r", b"\x1bFK0"),
    (b"box\r\n", b"\x1bFL10;5;3;abc\x1a"),
]


def telnet_ttype(conn, work, n):
    """Negotiates the terminal type; returns the bytes read after it, or None
    when the terminal went away first."""
    conn.sendall(bytes([IAC, DO, TTYPE]))
    got = b""
    while True:
        data = conn.recv(500)
        if not data:
            return None
        got += data
        if bytes([IAC, WILL, TTYPE]) in got and bytes([IAC, SB, TTYPE, 1, IAC, SE]) not in got:
            conn.sendall(bytes([IAC, SB, TTYPE, 1, IAC, SE]))
            got += bytes([IAC, SB, TTYPE, 1, IAC, SE])  # marks the request as sent
        start = got.find(bytes([IAC, SB, TTYPE, 0]))
        if start >= 0:
            end = got.find(bytes([IAC, SE]), start)
            if end >= 0:
                with open(os.path.join(work, "ttype-%d.txt" % n), "wb") as f:
                    f.write(got[start + 4:end])
                return got[end + 2:]


def serve(conn, work, n, telnet, screen, bursts):
    conn.settimeout(60)
    if telnet:
        if telnet_ttype(conn, work, n) is None:
            return
    else:
        login = read_line(conn, end=b"\n")
        if not login.endswith(b"\n"):
            return
        with open(os.path.join(work, "login-%d.txt" % n), "wb") as f:
            f.write(login)
    conn.sendall(screen or b"\x1b*\x1b=!!Host screen %d\x1b=# " % n)
    received = b""
    unanswered = b""
    with open(os.path.join(work, "recv-%d.bin" % n), "wb") as log, \
            open(os.path.join(work, "reads-%d.txt" % n), "w") as reads:
        while b"quit\r\n" not in received:
            data = conn.recv(500)
            if not data:
                return
            received += data
            unanswered += data
            log.write(data)
            log.flush()
            reads.write(data.hex() + "\n")
            reads.flush()
            for sequence, reply in REPLIES:
                at = unanswered.find(sequence)
                if at >= 0:
                    conn.sendall(reply)
                    unanswered = unanswered[at + len(sequence):]
            asked = SEND.search(unanswered) if bursts else None
            if asked:
                with open(os.path.join(bursts, asked.group(1).decode()), "rb") as f:
                    conn.sendall(f.read())
                unanswered = unanswered[asked.end():]
    conn.close()


def main(work, telnet_port=None, screen=None, bursts=None):
    listener = listen(telnet_port or 0, reuse=True)
    listener.settimeout(5)
    write_whole(os.path.join(work, "port"), str(listener.getsockname()[1]))
    deadline = time.time() + 120
    n = 0
    while time.time() < deadline:
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        n += 1
        try:
            serve(conn, work, n, telnet_port is not None, screen, bursts)
        except OSError:
            pass
        finally:
            conn.close()


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="A scripted host on 127.0.0.1.")
    parser.add_argument("work")
    parser.add_argument("--telnet", type=int, metavar="PORT")
    parser.add_argument("--screen", metavar="FILE")
    parser.add_argument("--bursts", metavar="DIR")
    args = parser.parse_args()
    screen = None
    if args.screen:
        with open(args.screen, "rb") as f:
            screen = f.read()
    main(args.work, args.telnet, screen, args.bursts)
