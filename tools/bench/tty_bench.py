#!/usr/bin/env python3
"""davorede-tty's speed, as scripts/bench --tty reports it.

usage: tty_bench.py TTY_EXE [RUNS]

The burst: a program writes 2,000 lines of 80 columns to its terminal, the
last one a marker. Timed from the program's first write until the marker is
on tmux's pane (capture-pane polled every 2 ms), in a detached tmux session
of 80 x 25 on a private server, for tmux alone (the program straight in the
pane) and for davorede-tty -e PROGRAM in the pane; the median of RUNS runs
(default 7) each. The polling costs both sides the same.

The echo: davorede-tty -e cat in a pseudo-terminal of this script's own
(TERM=xterm), one character written at a time; the time until the outer
terminal receives it back, drawn (through cat's terminal echo, the emulator
and ncurses): the median and the worst of 100.
"""
import os
import pty
import select
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

TTY = os.path.abspath(sys.argv[1])
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
SERVER = "davorede-tty-bench-%d" % os.getpid()
ENV = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
ENV.pop("TMUX", None)
LINES = 2000
MARKER = "END-OF-BURST"

WRITER = r"""
import os, sys, time
lines = b"".join(b"%%04d %%s\r\n" %% (i, b"x" * 74) for i in range(1, %d))
go = sys.argv[1]
while not os.path.exists(go):
    time.sleep(0.001)
start = time.monotonic()
os.write(1, lines + b"%s")
with open(sys.argv[2], "w") as f:
    f.write(repr(start))
time.sleep(30)
""" % (LINES, MARKER)


def tmux(*args):
    return subprocess.run(["tmux", "-L", SERVER] + list(args), env=ENV, capture_output=True, timeout=20)


def burst(tmp, inside_tty, n):
    writer = os.path.join(tmp, "writer.py")
    with open(writer, "w") as f:
        f.write(WRITER)
    go = os.path.join(tmp, "go-%d" % n)
    started = os.path.join(tmp, "started-%d" % n)
    program = "python3 %s %s %s" % (writer, go, started)
    if inside_tty:
        program = " ".join(shlex.quote(a) for a in [TTY, "-e", "python3", writer, go, started])
    name = "b%d" % n
    tmux("new-session", "-d", "-s", name, "-x", "80", "-y", "25", program)
    time.sleep(0.5)  # started and drawn
    open(go, "w").close()
    deadline = time.monotonic() + 30
    seen = None
    while time.monotonic() < deadline:
        out = tmux("capture-pane", "-p", "-t", name).stdout
        if MARKER.encode() in out:
            seen = time.monotonic()
            break
        time.sleep(0.002)
    tmux("kill-session", "-t", name)
    if seen is None or not os.path.exists(started):
        return None
    with open(started) as f:
        return (seen - float(f.read())) * 1000


def echo_times():
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(TERM="xterm", LINES="25", COLUMNS="80", LANG="C.UTF-8")
        os.execv(TTY, [TTY, "-e", "cat"])
    import fcntl
    import struct
    import termios
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    def drain(seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            r, _, _ = select.select([fd], [], [], max(0, end - time.monotonic()))
            if r:
                try:
                    if not os.read(fd, 65536):
                        return
                except OSError:  # the program has ended
                    return

    drain(1.0)
    times = []
    for i in range(100):
        ch = b"abcdefghijklmnopqrstuvwxyz"[i % 26:i % 26 + 1]
        if i % 60 == 59:
            os.write(fd, b"\r")
            drain(0.1)
        t0 = time.monotonic()
        os.write(fd, ch)
        got = b""
        while ch not in got and time.monotonic() - t0 < 2:
            r, _, _ = select.select([fd], [], [], 2)
            if r:
                got += os.read(fd, 65536)
        times.append((time.monotonic() - t0) * 1000)
        drain(0.02)
    os.write(fd, b"\x1dq")
    drain(0.5)
    try:
        os.kill(pid, 9)
    except OSError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)
    return times


def main():
    with tempfile.TemporaryDirectory() as tmp:
        try:
            alone = [burst(tmp, False, i) for i in range(RUNS)]
            inside = [burst(tmp, True, RUNS + i) for i in range(RUNS)]
        finally:
            tmux("kill-server")
    if None in alone or None in inside:
        print("tty bench: a burst was not seen within 30 s", file=sys.stderr)
        return 1
    a, t = statistics.median(alone), statistics.median(inside)
    print("2,000-line burst, median of %d runs:" % RUNS)
    print("  tmux alone:                 %7.1f ms" % a)
    print("  davorede-tty inside tmux:   %7.1f ms" % t)
    print("  ratio (goal: at most 1.0):  %7.2f" % (t / a))
    sys.stdout.flush()
    echo = echo_times()
    print("keystroke echo through davorede-tty -e cat: median %.2f ms, worst %.2f ms (of %d)" %
          (statistics.median(echo), max(echo), len(echo)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
