"""Runs davorede-headless for the replay scripts and counts their checks."""
import os
import subprocess
import tempfile

TIMEOUT = 60


def case_bases(directory, suffix):
    """(name, path without the suffix) of every file of directory ending in
    suffix, by name."""
    for entry in sorted(os.listdir(directory)):
        if entry.endswith(suffix):
            name = entry[: -len(suffix)]
            yield name, os.path.join(directory, name)


class Runner:
    def __init__(self, exe):
        self.exe = os.path.abspath(exe)
        self.passed = 0
        self.failed = 0

    def run(self, args, stdin=b"", cwd=None):
        """Runs the program in cwd, or in a new temporary directory."""
        if cwd is None:
            with tempfile.TemporaryDirectory() as tmp:
                return self.run(args, stdin, tmp)
        return subprocess.run([self.exe] + args, input=stdin, cwd=cwd, capture_output=True, timeout=TIMEOUT)

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok      {name}")
        else:
            self.failed += 1
            print(f"FAILED  {name}" + (f": {detail}" if detail else ""))
