#!/usr/bin/env python3
"""A plain-socket host for the file-transfer tests, driven by files.

usage: transfer_host.py DIR

Listens on 127.0.0.1 (the port goes into DIR/xfer-port), takes one
connection and reads its login line. Then, until the terminal closes the
connection: whenever DIR/to-host-N appears (N = 1, 2, ...) its bytes are
sent; everything the terminal sends is appended to DIR/from-host.bin. So the
test decides what the host sends and when, and reads back what it got.
While DIR/deaf exists the host reads nothing, as a host that has stopped
reading: what the terminal sends fills the socket's buffers and waits; the
terminal's close is then seen once DIR/deaf is gone again.
Bounded: the whole run ends after 150 s.
"""
import os
import select
import socket
import sys
import time

work = sys.argv[1]
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(1)
with open(os.path.join(work, "xfer-port.tmp"), "w") as f:
    f.write(str(listener.getsockname()[1]))
os.rename(os.path.join(work, "xfer-port.tmp"), os.path.join(work, "xfer-port"))
listener.settimeout(60)
deadline = time.time() + 150
conn, _ = listener.accept()
login = b""
while not login.endswith(b"\r\n") and len(login) < 400:
    chunk = conn.recv(1)
    if not chunk:
        break
    login += chunk
received = open(os.path.join(work, "from-host.bin"), "wb", buffering=0)
n = 1
while time.time() < deadline:
    name = os.path.join(work, f"to-host-{n}")
    if os.path.exists(name):
        with open(name, "rb") as f:
            conn.sendall(f.read())
        n += 1
    if os.path.exists(os.path.join(work, "deaf")):
        time.sleep(0.02)
        continue
    ready, _, _ = select.select([conn], [], [], 0.02)
    if ready:
        data = conn.recv(65536)
        if not data:
            break
        received.write(data)
conn.close()
