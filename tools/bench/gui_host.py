#!/usr/bin/env python3
"""The host of the window benchmark (scripts/bench --gui): times how long a
terminal takes to show a burst of lines, from the host's side.

    gui_host.py WORK_DIR --kind wyse|ansi --burst FILE --runs N [--modes A,B] [--echo]

Listens on 127.0.0.1 (a free port, written to WORK_DIR/port) for one
connection. A "wyse" terminal (davorede, plain-socket method) first sends its
login line; an "ansi" one (xterm running socat) sends nothing. Then, for each
mode and each of the N runs, the host sends the mode's switch and the burst
and a cursor-position request (Wyse ESC ?, or ANSI ESC [ 6 n) in one send,
waits for the answer, then sends a second request and waits for its answer
too: the terminal answers that one only when it has finished with the block
that held the first, painting included. The time from the first byte sent to
the second answer is written to WORK_DIR/times as "MODE MILLISECONDS" lines.
With --echo the host then echoes every byte it receives until the terminal
closes, for the keystroke echo measurement. It ends by itself after five
minutes.
"""
import argparse
import os
import socket
import time

SWITCH = {"wyse": {"line": b"\x1b`c<", "fast": b"\x1b`c@", "": b""}, "ansi": {"": b""}}
REQUEST = {"wyse": (b"\x1b?", b"\r"), "ansi": (b"\x1b[6n", b"R")}


def read_until(conn, end, deadline):
    got = b""
    while not got.endswith(end):
        conn.settimeout(max(0.1, deadline - time.time()))
        chunk = conn.recv(1)
        if not chunk:
            raise OSError("the terminal closed")
        got += chunk
    return got


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("work")
    p.add_argument("--kind", choices=["wyse", "ansi"], required=True)
    p.add_argument("--burst", required=True)
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--modes", default="")
    p.add_argument("--echo", action="store_true")
    a = p.parse_args()
    with open(a.burst, "rb") as f:
        burst = f.read()
    deadline = time.time() + 300
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(120)
    with open(os.path.join(a.work, "port.tmp"), "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.rename(os.path.join(a.work, "port.tmp"), os.path.join(a.work, "port"))
    conn, _ = listener.accept()
    conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    request, answer = REQUEST[a.kind]
    if a.kind == "wyse":
        read_until(conn, b"\n", deadline)  # the login line
    time.sleep(1.0)  # the terminal has painted its first screen
    times = []
    for mode in a.modes.split(","):
        for _ in range(a.runs):
            data = SWITCH[a.kind][mode] + burst + request
            start = time.perf_counter()
            conn.sendall(data)
            read_until(conn, answer, deadline)
            conn.sendall(request)
            read_until(conn, answer, deadline)
            times.append("%s %.1f" % (mode or "-", (time.perf_counter() - start) * 1000))
            time.sleep(0.3)
    with open(os.path.join(a.work, "times.tmp"), "w") as f:
        f.write("\n".join(times) + "\n")
    os.rename(os.path.join(a.work, "times.tmp"), os.path.join(a.work, "times"))
    if a.echo:
        while time.time() < deadline:
            conn.settimeout(max(0.1, deadline - time.time()))
            data = conn.recv(500)
            if not data:
                break
            conn.sendall(data)
    conn.close()


if __name__ == "__main__":
    main()
