#!/usr/bin/env python3
"""A plain-socket host for the Windows program's end-to-end tests.

    scripted_host.py WORK_DIR [--telnet PORT]

Listens on 127.0.0.1 (a free port, written to WORK_DIR/port) and serves one
connection at a time. With --telnet it listens on PORT instead and plays a
Telnet server first: it asks for the terminal type (DO TERMINAL-TYPE, then
SB TERMINAL-TYPE SEND) and keeps the answer in WORK_DIR/ttype-N.txt, then
goes on as below without a login line. Each connection N (from 1): the login line is read and
kept in WORK_DIR/login-N.txt, the host sends a small Wyse 50 screen that
names the connection ("Host screen N"), and every byte received afterwards is
appended to WORK_DIR/recv-N.bin. When the bytes "quit" CR LF arrive, the host
closes the connection. It ends by itself after two minutes.
"""
import os
import socket
import sys
import time


IAC, SB, SE, WILL, DO = 255, 250, 240, 251, 253
TTYPE = 24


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


def serve(conn, work, n, telnet):
    conn.settimeout(60)
    if telnet:
        if telnet_ttype(conn, work, n) is None:
            return
        login = b"\n"
    else:
        login = b""
    while not login.endswith(b"\n"):
        chunk = conn.recv(1)
        if not chunk:
            return
        login += chunk
    if not telnet:
        with open(os.path.join(work, "login-%d.txt" % n), "wb") as f:
            f.write(login)
    conn.sendall(b"\x1b*\x1b=!!Host screen %d\x1b=# " % n)
    received = b""
    with open(os.path.join(work, "recv-%d.bin" % n), "wb") as log:
        while b"quit\r\n" not in received:
            data = conn.recv(500)
            if not data:
                return
            received += data
            log.write(data)
            log.flush()
    conn.close()


def main(work, telnet_port=None):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", telnet_port or 0))
    listener.listen(1)
    listener.settimeout(5)
    with open(os.path.join(work, "port.tmp"), "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.rename(os.path.join(work, "port.tmp"), os.path.join(work, "port"))
    deadline = time.time() + 120
    n = 0
    while time.time() < deadline:
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        n += 1
        try:
            serve(conn, work, n, telnet_port is not None)
        except OSError:
            pass
        finally:
            conn.close()


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[2] == "--telnet":
        main(sys.argv[1], int(sys.argv[3]))
    else:
        main(sys.argv[1])
