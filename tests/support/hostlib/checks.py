"""The count of a runner's checks, one line each, and its closing line."""
import sys


class Checks:
    """Prints each check as "ok      NAME" or "FAILED  NAME: DETAIL" and
    counts them; finish() prints "N passed, N failed" and gives the exit
    status (1 on any failure)."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        ok = bool(ok)
        if ok:
            self.passed += 1
            print(f"ok      {name}")
        else:
            self.failed += 1
            print(f"FAILED  {name}" + (f": {detail}" if detail else ""))
        sys.stdout.flush()
        return ok

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed")
        sys.stdout.flush()
        return 1 if self.failed else 0
