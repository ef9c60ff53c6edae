#!/usr/bin/env python3
"""The host of the window benchmark (scripts/bench --gui, --ssh): times how
long a terminal takes to show a burst of lines, from the host's side.

    gui_host.py WORK_DIR --kind wyse|ansi --burst FILE --runs N [--modes A,B]
                [--echo] [--tty] [--cat]

Listens on 127.0.0.1 (a free port, written to WORK_DIR/port) for one
connection. A "wyse" terminal (davorede, plain-socket method) first sends its
login line; an "ansi" one (xterm running socat) sends nothing. With --tty
there is no listener: the host is the program an SSH login runs, and talks to
the terminal through its own terminal (standard input and output, put in raw
mode for the run, so that the pty neither echoes nor rewrites line ends).
Then, for each mode and each of the N runs, the host sends the mode's switch
and the burst and a cursor-position request (Wyse ESC ?, or ANSI ESC [ 6 n),
waits for the answer, then sends a second request and waits for its answer
too: the terminal answers that one only when it has finished with the block
that held the first, painting included. With --cat the burst is written by
cat(1) of FILE straight to the socket or the terminal, as a user's listing
is. The time from the first byte sent to the second answer is written to
WORK_DIR/times as "MODE MILLISECONDS" lines.
With --echo the host then echoes every byte it receives until the terminal
closes, for the keystroke echo measurement. It ends by itself after five
minutes.
"""
import argparse
import os
import select
import socket
import subprocess
import termios
import time
import tty

SWITCH = {"wyse": {"line": b"\x1b`c<", "fast": b"\x1b`c@", "": b""}, "ansi": {"": b""}}
REQUEST = {"wyse": (b"\x1b?", b"\r"), "ansi": (b"\x1b[6n", b"R")}


class SocketLink:
    """One accepted connection."""

    def __init__(self, conn):
        self.conn = conn

    def fd(self):
        self.conn.setblocking(True)  # cat writes to it as to a blocking pipe
        return self.conn.fileno()

    def send(self, data):
        self.conn.setblocking(True)
        self.conn.sendall(data)

    def recv(self, n, timeout):
        self.conn.settimeout(timeout)
        return self.conn.recv(n)


class TtyLink:
    """Standard input and output, the terminal of an SSH login."""

    def fd(self):
        return 1

    def send(self, data):
        view = memoryview(data)
        while view:
            view = view[os.write(1, view):]

    def recv(self, n, timeout):
        if not select.select([0], [], [], timeout)[0]:
            raise OSError("no answer from the terminal")
        return os.read(0, n)


def read_until(link, end, deadline):
    got = b""
    while not got.endswith(end):
        chunk = link.recv(1, max(0.1, deadline - time.time()))
        if not chunk:
            raise OSError("the terminal closed")
        got += chunk
    return got


def write_file(path, text):
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.rename(path + ".tmp", path)


def measure(link, a, deadline):
    request, answer = REQUEST[a.kind]
    with open(a.burst, "rb") as f:
        burst = f.read()
    time.sleep(1.0)  # the terminal has painted its first screen
    times = []
    for mode in a.modes.split(","):
        for _ in range(a.runs):
            switch = SWITCH[a.kind][mode]
            start = time.perf_counter()
            if a.cat:
                link.send(switch)
                subprocess.run(["cat", a.burst], stdout=link.fd(), check=True, timeout=120)
                link.send(request)
            else:
                link.send(switch + burst + request)
            read_until(link, answer, deadline)
            link.send(request)
            read_until(link, answer, deadline)
            times.append("%s %.1f" % (mode or "-", (time.perf_counter() - start) * 1000))
            time.sleep(0.3)
    write_file(os.path.join(a.work, "times"), "\n".join(times) + "\n")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("work")
    p.add_argument("--kind", choices=["wyse", "ansi"], required=True)
    p.add_argument("--burst", required=True)
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--modes", default="")
    p.add_argument("--echo", action="store_true")
    p.add_argument("--tty", action="store_true")
    p.add_argument("--cat", action="store_true")
    a = p.parse_args()
    os.makedirs(a.work, exist_ok=True)
    deadline = time.time() + 300
    if a.tty:
        saved = termios.tcgetattr(0)
        tty.setraw(0)
        try:
            measure(TtyLink(), a, deadline)
        finally:
            termios.tcsetattr(0, termios.TCSADRAIN, saved)
        return
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(120)
    write_file(os.path.join(a.work, "port"), str(listener.getsockname()[1]))
    conn, _ = listener.accept()
    conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    link = SocketLink(conn)
    if a.kind == "wyse":
        read_until(link, b"\n", deadline)  # the login line
    measure(link, a, deadline)
    if a.echo:
        while time.time() < deadline:
            data = link.recv(500, max(0.1, deadline - time.time()))
            if not data:
                break
            link.send(data)
    conn.close()


if __name__ == "__main__":
    main()
