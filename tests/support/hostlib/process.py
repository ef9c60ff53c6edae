"""The program under test and the other processes of a run, every wait
bounded."""
import os
import socket
import subprocess
import tempfile
import time

TIMEOUT = 60  # seconds for one run of a program


def run(cmd, timeout=TIMEOUT, **kw):
    """Runs cmd to its end with its output kept; one that outlives timeout
    is killed and raises subprocess.TimeoutExpired."""
    return subprocess.run(cmd, capture_output=True, timeout=timeout, **kw)


class Program:
    """A program run as a user runs it: its standard input given (empty when
    none), in the folder given or in a new temporary one, so that the files
    it makes in its working folder stay out of the test's way. prefix goes
    before the program (["wine"] for a Windows build)."""

    def __init__(self, exe, prefix=()):
        self.exe = os.path.abspath(exe)
        self.prefix = list(prefix)

    def run(self, args, stdin=b"", cwd=None, env=None, timeout=TIMEOUT):
        if cwd is None:
            with tempfile.TemporaryDirectory() as tmp:
                return self.run(args, stdin, tmp, env, timeout)
        return run(self.prefix + [self.exe] + list(args), input=stdin, cwd=cwd, env=env, timeout=timeout)

    def timed(self, args, **kw):
        """run() and the seconds it took."""
        start = time.monotonic()
        result = self.run(args, **kw)
        return result, time.monotonic() - start


def wait_until(ready, seconds, step=0.05):
    """Polls ready() until it is true or seconds have passed; its last answer."""
    deadline = time.monotonic() + seconds
    while True:
        answer = ready()
        if answer or time.monotonic() >= deadline:
            return answer
        time.sleep(step)


def free_port():
    """A TCP port of 127.0.0.1 that nothing listens on (as long as no one
    else takes it first)."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def stop(proc, seconds=10):
    """Ends a process this run started: terminate, then kill after seconds."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(timeout=seconds)
