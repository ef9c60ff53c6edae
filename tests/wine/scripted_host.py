#!/usr/bin/env python3
"""A plain-socket host for the Windows program's end-to-end tests.

    scripted_host.py WORK_DIR

Listens on 127.0.0.1 (a free port, written to WORK_DIR/port) and serves one
connection at a time. Each connection N (from 1): the login line is read and
kept in WORK_DIR/login-N.txt, the host sends a small Wyse 50 screen that
names the connection ("Host screen N"), and every byte received afterwards is
appended to WORK_DIR/recv-N.bin. When the bytes "quit" CR LF arrive, the host
closes the connection. It ends by itself after two minutes.
"""
import os
import socket
import sys
import time


def serve(conn, work, n):
    conn.settimeout(60)
    login = b""
    while not login.endswith(b"\n"):
        chunk = conn.recv(1)
        if not chunk:
            return
        login += chunk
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


def main(work):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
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
            serve(conn, work, n)
        except OSError:
            pass
        finally:
            conn.close()


if __name__ == "__main__":
    main(sys.argv[1])
