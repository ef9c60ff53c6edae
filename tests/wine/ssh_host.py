#!/usr/bin/env python3
"""A private OpenSSH server on 127.0.0.1 for the window program's SSH checks.

usage: ssh_host.py DIR

Creates a test user of this run (with a password) and two ed25519 host keys,
and starts Debian's sshd with the first on a free port (passwords only).
Beside it, with the first key, a server that takes keyboard-interactive only
(PAM's "Password:" prompt) and a listener that sends its version line and then
never answers. Writes DIR/port, DIR/kbd-port, DIR/silent-port, DIR/user,
DIR/password, DIR/home, DIR/fp-first and DIR/fp-other (the keys' SHA256
fingerprints), then DIR/ready; the user's home holds upload_host.py, the host
side of the upload over the line. A file DIR/use-other restarts the server on
the same port with the other host key (DIR/other-ready follows); a file
DIR/kill kills the password server and its sessions and starts it again on
the same port (DIR/killed follows); a file DIR/freeze stops (SIGSTOP) the
password server's sessions, so that their server answers nothing while TCP
still holds the connection (DIR/frozen follows).
DIR/stop, a SIGTERM or 300 s end it: the server is stopped and the user
removed in every case. Needs root.
"""
import os
import pwd
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import run_ssh  # noqa: E402  (the private sshd and test user of the headless checks)
from hostlib.loopback import write_whole as write  # noqa: E402

LIFETIME = 300
EXTRA = "PasswordAuthentication yes\nKbdInteractiveAuthentication no"
KBD_EXTRA = "PasswordAuthentication no\nKbdInteractiveAuthentication yes"


def restart_on(server, work, name, key, port):
    """A new password server in place of SERVER, on the same PORT."""
    server.stop()
    server = run_ssh.Sshd(work, name, key, EXTRA)
    with open(server.config) as f:
        config = f.read().replace(f"Port {server.port}\n", f"Port {port}\n", 1)
    with open(server.config, "w") as f:
        f.write(config)
    server.port = port
    return server, server.start()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    out = os.path.abspath(sys.argv[1])
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    os.makedirs("/run/sshd", exist_ok=True)
    work = os.path.join(out, "sshd")
    os.makedirs(work, exist_ok=True)
    os.chmod(work, 0o755)
    user = run_ssh.USER
    created = False
    server = None
    kbd = None
    silent = None
    try:
        created = run_ssh.make_test_user()
        for name in ["first", "other"]:
            run_ssh.keygen(f"{work}/host_{name}", "ed25519")
            write(f"{out}/fp-{name}", run_ssh.fingerprint(f"{work}/host_{name}.pub"))
        open(f"{work}/authorized_keys", "w").close()
        server = run_ssh.Sshd(work, "first", f"{work}/host_first", EXTRA)
        if not server.start():
            return 1
        port = server.port
        kbd = run_ssh.Sshd(work, "kbdint", f"{work}/host_first", KBD_EXTRA)
        if not kbd.start():
            return 1
        silent = run_ssh.Silent()
        home = pwd.getpwnam(user).pw_dir
        with open(f"{home}/upload_host.py", "w") as f:
            f.write(run_ssh.UPLOAD_HOST)
        os.chmod(f"{home}/upload_host.py", 0o644)
        write(f"{out}/home", home)
        write(f"{out}/kbd-port", str(kbd.port))
        write(f"{out}/silent-port", str(silent.port))
        write(f"{out}/port", str(port))
        write(f"{out}/user", user)
        write(f"{out}/password", run_ssh.PASSWORD)
        write(f"{out}/ready", "")
        deadline = time.time() + LIFETIME
        while time.time() < deadline and not os.path.exists(f"{out}/stop"):
            if os.path.exists(f"{out}/use-other") and not os.path.exists(f"{out}/other-ready"):
                server, started = restart_on(server, work, "other", f"{work}/host_other", port)
                if not started:
                    return 1
                write(f"{out}/other-ready", "")
            if os.path.exists(f"{out}/kill") and not os.path.exists(f"{out}/killed"):
                server, started = restart_on(server, work, "again", f"{work}/host_first", port)
                if not started:
                    return 1
                write(f"{out}/killed", "")
            if os.path.exists(f"{out}/freeze") and not os.path.exists(f"{out}/frozen"):
                server.freeze_sessions()
                write(f"{out}/frozen", "")
            time.sleep(0.1)
        return 0
    finally:
        for each in (server, kbd):
            if each:
                each.stop()
        if silent:
            silent.close()
        run_ssh.remove_test_user(created)


if __name__ == "__main__":
    sys.exit(main())
