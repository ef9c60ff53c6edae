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
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.loopback import listen, read_line, write_whole  # noqa: E402

work = sys.argv[1]
listener = listen(reuse=True)
write_whole(os.path.join(work, "xfer-port"), str(listener.getsockname()[1]))
listener.settimeout(60)
deadline = time.time() + 150
conn, _ = listener.accept()
read_line(conn)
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
