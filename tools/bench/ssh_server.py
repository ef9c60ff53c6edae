#!/usr/bin/env python3
"""The private OpenSSH server of the SSH benchmark (scripts/bench --ssh), on
127.0.0.1, with the set-up of the SSH checks (tests/headless/run_ssh.py): a
test user of this run with a password, a generated ed25519 host key, Debian's
sshd on a free port taking passwords.

usage: ssh_server.py DIR LIFETIME FILE...

Copies each FILE into the test user's home (the benchmark's host and its
bursts, which the user's shell then runs and reads), and writes
DIR/user, DIR/password, DIR/home and DIR/fingerprint (the host key's SHA256
fingerprint), then DIR/port. DIR/stop, a SIGTERM or LIFETIME seconds end it:
the server is stopped and the user removed in every case (a user of that name
that was there before is kept, and what this run put into its home removed).
Needs root.
"""
import os
import pwd
import shutil
import signal
import sys
import time

tests = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests")
sys.path.insert(0, os.path.join(tests, "headless"))
sys.path.insert(0, os.path.join(tests, "support"))
import run_ssh  # noqa: E402  (the private sshd and test user of the SSH checks)
from hostlib.loopback import write_whole as write  # noqa: E402


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    out = os.path.abspath(sys.argv[1])
    lifetime = int(sys.argv[2])
    run_ssh.SERVER_LIFETIME = lifetime + 60
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    os.makedirs("/run/sshd", exist_ok=True)
    work = os.path.join(out, "sshd")
    os.makedirs(work, exist_ok=True)
    os.chmod(work, 0o755)
    user = run_ssh.USER
    created = False
    server = None
    left = []  # what this run put into a home that was there before it
    try:
        created = run_ssh.make_test_user()
        run_ssh.keygen(f"{work}/host", "ed25519")
        open(f"{work}/authorized_keys", "w").close()
        server = run_ssh.Sshd(work, "bench", f"{work}/host",
                              "PasswordAuthentication yes\nKbdInteractiveAuthentication no")
        if not server.start():
            return 1
        entry = pwd.getpwnam(user)
        left = [os.path.join(entry.pw_dir, n) for n in ["ssh-burst", "ssh-cat"]]
        for name in sys.argv[3:]:
            target = os.path.join(entry.pw_dir, os.path.basename(name))
            left.append(target)
            shutil.copyfile(name, target)
            os.chmod(target, 0o644)
        write(f"{out}/fingerprint", run_ssh.fingerprint(f"{work}/host.pub"))
        write(f"{out}/home", entry.pw_dir)
        write(f"{out}/user", user)
        write(f"{out}/password", run_ssh.PASSWORD)
        write(f"{out}/port", str(server.port))
        deadline = time.time() + lifetime
        while time.time() < deadline and not os.path.exists(f"{out}/stop"):
            time.sleep(0.1)
        return 0
    finally:
        if server:
            server.stop()
        if created:
            run_ssh.remove_test_user(created)
        else:
            for path in left:
                if os.path.isdir(path):
                    shutil.rmtree(path, ignore_errors=True)
                elif os.path.exists(path):
                    os.remove(path)


if __name__ == "__main__":
    sys.exit(main())
