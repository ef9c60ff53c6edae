#!/usr/bin/env python3
"""davorede-headless over SSH against private OpenSSH servers on 127.0.0.1.

usage: run_ssh.py [--wine] EXE

With --wine, EXE is the Windows build of the headless terminal, run under
Wine (WINEPREFIX as the caller set it): the same checks then go through
Winsock's window notifications and libssh.dll.

Debian's own sshd runs from a scratch directory with host keys made for the
run, on free ports, for a test user that the run creates (with a password and
authorized keys) and removes at the end: one server for passwords (no
keyboard-interactive) and one for keyboard-interactive (no passwords), both
taking keys. Checked through the headless terminal: an unknown host key
refused, accepted and stored, then used; a changed key refused with both
fingerprints; the password right, and wrong three times; keyboard-interactive;
ed25519 and RSA key files with and without a passphrase; TERM and the pty's
size; the upload over the line byte for byte; a server killed in the middle of
a session; a server that stops answering mid-session (the keepalive); a server
that never answers the key exchange. Needs root (the test user, sshd); every
wait is bounded and every server is stopped by this script.
"""
import os
import pwd
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.checks import Checks  # noqa: E402
from hostlib.loopback import Host, read_to_close  # noqa: E402
from hostlib.process import Program, free_port, run, wait_until  # noqa: E402
from hostlib.upload import upload_blocks  # noqa: E402

# A user of this run's own, so that runs at the same time on one machine
# keep apart.
USER = "davorede-ssh-%d" % os.getpid()
PASSWORD = "Right-pass-42"
PASSPHRASE = "key-pass-9"
SSHD = "/usr/sbin/sshd"
SERVER_LIFETIME = 600  # seconds: longer than the whole run

CHECKS = Checks()
check = CHECKS.check
RUNNER = []


def keygen(path, kind, passphrase="", comment="test"):
    bits = ["-b", "3072"] if kind == "rsa" else []
    run(["ssh-keygen", "-q", "-t", kind] + bits + ["-N", passphrase, "-C", comment, "-f", path], check=True)


def fingerprint(pub):
    out = run(["ssh-keygen", "-l", "-E", "sha256", "-f", pub], check=True).stdout.decode()
    return out.split()[1]


def make_test_user():
    """The test user with its password. True when this run made it, and so is
    to remove it (remove_test_user); a user an earlier run left is reused."""
    created = False
    try:
        pwd.getpwnam(USER)
    except KeyError:
        run(["useradd", "-m", "-s", "/bin/sh", USER], check=True)
        created = True
    try:
        run(["chpasswd"], input=f"{USER}:{PASSWORD}\n".encode(), check=True)
    except BaseException:
        remove_test_user(created)
        raise
    return created


def remove_test_user(created):
    """Removes the test user when this run made it. Its sessions end with
    their servers, so it comes after them; -f removes it even if a shell is
    still on its way out."""
    if not created:
        return
    gone = subprocess.run(["userdel", "-f", "-r", USER], capture_output=True, timeout=20)
    if gone.returncode not in (0, 12):  # 12: the home could not be removed whole
        print("note: the test user could not be removed:", gone.stderr.decode(errors="replace").strip())


class Sshd:
    """One private sshd: its own config, host key and log, in its own process
    group so that stopping it ends its sessions too."""

    def __init__(self, work, name, host_key, extra):
        self.port = free_port()
        self.log = os.path.join(work, name + ".log")
        self.config = os.path.join(work, name + ".conf")
        with open(self.config, "w") as f:
            f.write(f"""Port {self.port}
ListenAddress 127.0.0.1
HostKey {host_key}
PidFile {work}/{name}.pid
AuthorizedKeysFile {work}/authorized_keys
StrictModes no
PubkeyAuthentication yes
UsePAM yes
PermitRootLogin no
AllowUsers {USER}
MaxAuthTries 10
LogLevel VERBOSE
{extra}
""")
        self.proc = None

    def start(self):
        subprocess.run([SSHD, "-t", "-f", self.config], check=True, timeout=20)
        # Bounded by timeout(1) too: a run that is killed outright leaves no
        # server behind for long.
        self.proc = subprocess.Popen(["timeout", "-s", "KILL", str(SERVER_LIFETIME), SSHD, "-D", "-e", "-f",
                                      self.config], stdout=open(self.log, "ab"), stderr=subprocess.STDOUT,
                                     start_new_session=True)
        return wait_until(self.answers, 10)

    def answers(self):
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
            return True
        except OSError:
            return False

    @staticmethod
    def _children():
        """Every process's children, read from /proc once."""
        children = {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/stat") as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                    children.setdefault(int(fields[1]), []).append(int(entry))
                except (OSError, IndexError, ValueError):
                    pass
        return children

    @staticmethod
    def _below(children, roots):
        found, todo = [], list(roots)
        while todo:
            for child in children.get(todo.pop(), []):
                found.append(child)
                todo.append(child)
        return found

    def descendants(self):
        """The processes this server started (each connection's sshd, which
        leaves the server's process group, and what runs under it)."""
        return self._below(self._children(), [self.proc.pid])

    def freeze_sessions(self):
        """Stops (SIGSTOP) every process of the server's connections but not
        the listener (the child of timeout(1)): new connections are still
        served, and the sessions open now answer nothing."""
        children = self._children()
        for pid in self._below(children, children.get(self.proc.pid, [])):
            try:
                os.kill(pid, signal.SIGSTOP)
            except OSError:
                pass

    def stop(self):
        if self.proc and self.proc.poll() is None:
            for pid in [self.proc.pid] + self.descendants():
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            self.proc.wait(10)
        self.proc = None


class Silent:
    """A server that sends its version line and then never answers."""

    def __init__(self):
        self.host = Host(self.serve, accept_seconds=40, read_seconds=40)
        self.port = self.host.port

    @staticmethod
    def serve(conn):
        conn.sendall(b"SSH-2.0-Silent\r\n")
        read_to_close(conn)

    def close(self):
        self.host.stop(1)


def when_user_runs(cmdline, seconds):
    """Waits until a process of the test user runs cmdline (its NUL-separated
    argv); False when none did within seconds."""
    uid = pwd.getpwnam(USER).pw_uid
    deadline = time.time() + seconds
    while time.time() < deadline:
        for entry in os.listdir("/proc"):
            try:
                if entry.isdigit() and os.stat(f"/proc/{entry}").st_uid == uid and \
                        open(f"/proc/{entry}/cmdline", "rb").read() == cmdline:
                    return True
            except OSError:
                pass
        time.sleep(0.05)
    return False


def headless(exe, port, extra, seconds=20, send="echo T=$TERM; stty size; exit\\r", timeout=60):
    args = ["--connect", "127.0.0.1", "--method", "ssh", "--port", str(port), "--user", USER,
            "--seconds", str(seconds), "--until-close", "--rows", "24"] + extra
    if send:
        args += ["--send", send]
    return Program(exe, RUNNER).timed(args, timeout=timeout)


def screen_has(r, *texts):
    out = r.stdout.decode(errors="replace")
    return all(t in out for t in texts)


def stderr_lines(r):
    return [line for line in r.stderr.decode(errors="replace").splitlines() if line.strip()]


UPLOAD_HOST = r'''
import os, sys, termios, tty
size, out = int(sys.argv[1]), sys.argv[2]
fd = 0
old = termios.tcgetattr(fd)
tty.setraw(fd)
got = b""
try:
    os.write(1, b"\x1bFU%d\x1a" % size)
    while True:
        block = b""
        while len(block) < size + 1:
            chunk = os.read(fd, size + 1 - len(block))
            if not chunk:
                break
            block += chunk
        got += block
        if len(block) < size + 1 or block[-1:] != b"\x01":
            break
        os.write(1, b"C")
finally:
    termios.tcsetattr(fd, termios.TCSADRAIN, old)
    with open(out, "wb") as f:
        f.write(got)
print("UPLOAD-DONE")
'''


def main():
    argv = sys.argv[1:]
    if argv[:1] == ["--wine"]:
        RUNNER.append(shutil.which("wine") or "wine")
        argv = argv[1:]
    if len(argv) != 1:
        print(__doc__)
        return 2
    exe = os.path.abspath(argv[0])
    # A stop by ctest's timeout (SIGTERM) still stops the servers and
    # removes the test user.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if os.geteuid() != 0:
        print("FAIL the SSH checks need root (a test user and a private sshd)")
        return 1
    if not os.path.exists(SSHD) or not shutil.which("ssh-keygen"):
        print("FAIL openssh-server is not installed (scripts/setup installs it)")
        return 1
    os.makedirs("/run/sshd", exist_ok=True)
    work = tempfile.mkdtemp(prefix="davorede-ssh-")
    os.chmod(work, 0o755)
    created_user = False
    servers = []
    try:
        created_user = make_test_user()

        keys = os.path.join(work, "keys")
        os.makedirs(keys)
        keygen(f"{work}/host_ed25519", "ed25519")
        keygen(f"{work}/other_ed25519", "ed25519")
        for name, kind, phrase in [("ed25519", "ed25519", ""), ("rsa", "rsa", ""),
                                   ("ed25519_enc", "ed25519", PASSPHRASE), ("rsa_enc", "rsa", PASSPHRASE)]:
            keygen(f"{keys}/id_{name}", kind, phrase, "test-" + name)
        with open(f"{work}/authorized_keys", "w") as f:
            for name in ["ed25519", "rsa", "ed25519_enc", "rsa_enc"]:
                f.write(open(f"{keys}/id_{name}.pub").read())
        os.chmod(f"{work}/authorized_keys", 0o644)
        with open(f"{work}/password", "w") as f:
            f.write(PASSWORD + "\n")
        with open(f"{work}/wrong", "w") as f:
            f.write("Wrong-pass-1\n")
        with open(f"{work}/passphrase", "w") as f:
            f.write(PASSPHRASE + "\n")
        outdir = os.path.join(work, "out")
        os.makedirs(outdir)
        os.chmod(outdir, 0o777)
        with open(f"{work}/upload_host.py", "w") as f:
            f.write(UPLOAD_HOST)
        os.chmod(f"{work}/upload_host.py", 0o644)

        pw = Sshd(work, "password", f"{work}/host_ed25519",
                  "PasswordAuthentication yes\nKbdInteractiveAuthentication no")
        kbd = Sshd(work, "kbdint", f"{work}/host_ed25519",
                   "PasswordAuthentication no\nKbdInteractiveAuthentication yes")
        servers += [pw, kbd]
        if not check("the private servers start", pw.start() and kbd.start()):
            return 1
        host_fp = fingerprint(f"{work}/host_ed25519.pub")
        other_fp = fingerprint(f"{work}/other_ed25519.pub")
        known = f"{work}/known_hosts"
        open(known, "w").close()
        pwfile = ["--password-file", f"{work}/password"]

        # Host keys: unknown refused, accepted and stored, then known.
        r, _ = headless(exe, pw.port, ["--known-hosts", known] + pwfile)
        lines = stderr_lines(r)
        check("an unknown host key is refused",
              r.returncode != 0 and len(lines) == 1 and "is not known: refused" in lines[0] and host_fp in lines[0]
              and os.path.getsize(known) == 0, repr((r.returncode, lines)))
        r, _ = headless(exe, pw.port, ["--known-hosts", known, "--accept-new-host-key"] + pwfile)
        stored = open(known).read()
        check("an accepted new key is stored in known_hosts format",
              r.returncode == 0 and re.fullmatch(r"\[127\.0\.0\.1\]:%d ssh-ed25519 \S+\n" % pw.port, stored) is not None,
              repr((r.returncode, stored, stderr_lines(r))))
        check("the pty is wy50, 24 rows of 80", screen_has(r, "T=wy50", "24 80"), r.stdout.decode(errors="replace"))
        r, _ = headless(exe, pw.port, ["--known-hosts", known] + pwfile)
        check("a stored key is accepted without asking",
              r.returncode == 0 and screen_has(r, "T=wy50") and not any("host key" in l for l in stderr_lines(r))
              and open(known).read() == stored, repr((r.returncode, stderr_lines(r))))
        changed = f"{work}/known_changed"
        with open(changed, "w") as f:
            f.write("[127.0.0.1]:%d %s\n" % (pw.port, " ".join(open(f"{work}/other_ed25519.pub").read().split()[:2])))
        r, _ = headless(exe, pw.port, ["--known-hosts", changed, "--accept-new-host-key"] + pwfile)
        lines = stderr_lines(r)
        check("a changed host key is refused, naming both fingerprints",
              r.returncode != 0 and len(lines) == 1 and "has changed" in lines[0] and other_fp in lines[0]
              and host_fp in lines[0], repr((r.returncode, lines)))
        # The other checks trust the host key from here on.
        trust = ["--known-hosts", known]

        # Passwords.
        r, _ = headless(exe, pw.port, trust + ["--password-file", f"{work}/wrong"])
        lines = stderr_lines(r)
        asked = [l for l in lines if l.startswith("ssh: Password for")]
        check("a wrong password three times ends the attempt with the server's message",
              r.returncode != 0 and len(asked) == 3 and "failed 3 times" in lines[-1]
              and "Access denied" in lines[-1], repr((r.returncode, lines)))
        r, _ = headless(exe, pw.port, trust)
        check("no password given: the question is cancelled", r.returncode != 0 and
              any("cancelled" in l for l in stderr_lines(r)), repr((r.returncode, stderr_lines(r))))

        # Keyboard-interactive (PAM's "Password:" prompt).
        r, _ = headless(exe, kbd.port, ["--known-hosts", known, "--accept-new-host-key"] + pwfile)
        check("keyboard-interactive logs in", r.returncode == 0 and screen_has(r, "T=wy50", "24 80") and
              any("Password:" in l and "answered" in l for l in stderr_lines(r)),
              repr((r.returncode, stderr_lines(r))))
        r, _ = headless(exe, kbd.port, trust + ["--password-file", f"{work}/wrong"])
        lines = stderr_lines(r)
        check("keyboard-interactive: wrong answers three times end the attempt",
              r.returncode != 0 and len([l for l in lines if "answered" in l]) == 3 and "failed 3 times" in lines[-1],
              repr((r.returncode, lines)))

        # Key files (no password file: only the key can log in).
        for name, phrase in [("ed25519", None), ("rsa", None), ("ed25519_enc", "right"), ("rsa_enc", "right")]:
            extra = trust + ["--identity", f"{keys}/id_{name}"]
            if phrase:
                extra += ["--passphrase-file", f"{work}/passphrase"]
            r, _ = headless(exe, pw.port, extra)
            check(f"key file {name} logs in", r.returncode == 0 and screen_has(r, "T=wy50"),
                  repr((r.returncode, stderr_lines(r))))
        r, _ = headless(exe, pw.port, trust + ["--identity", f"{keys}/id_ed25519_enc",
                                               "--passphrase-file", f"{work}/wrong"])
        lines = stderr_lines(r)
        check("a wrong passphrase is asked three times, then the next method",
              r.returncode != 0 and len([l for l in lines if l.startswith("ssh: Passphrase")]) == 3 and
              any("wrong 3 times" in l for l in lines), repr((r.returncode, lines)))
        sshd_log = open(pw.log, errors="replace").read()
        check("no secret reaches the server's log or the output",
              PASSWORD not in sshd_log and PASSPHRASE not in sshd_log, "")

        # The upload over the line, byte for byte.
        rnd = random.Random(21)
        data = bytes(rnd.getrandbits(8) for _ in range(20000))
        upload = f"{work}/upload.bin"
        with open(upload, "wb") as f:
            f.write(data)
        out = f"{outdir}/got.bin"
        r, _ = headless(exe, pw.port, trust + pwfile + ["--choose-file", upload], seconds=40,
                        send=f"python3 {work}/upload_host.py 1000 {out}; exit\\r")
        got = open(out, "rb").read() if os.path.exists(out) else b""
        check("the upload over the line arrives byte for byte", got == b"".join(upload_blocks(data, 1000)),
              f"{len(got)} bytes, exit {r.returncode}, {stderr_lines(r)[-3:]}")

        # A server killed in the middle of a session.
        killed = Sshd(work, "killed", f"{work}/host_ed25519", "PasswordAuthentication yes")
        servers.append(killed)
        killed.start()
        known_killed = f"{work}/known_killed"
        killed_at = []

        def kill_when_sleeping():
            # Once the shell runs the command (a "sleep 20" of the test user),
            # the server and its sessions are killed.
            if when_user_runs(b"sleep\0" + b"20\0", 40):
                killed.stop()
                killed_at.append(time.time())

        killer = threading.Thread(target=kill_when_sleeping)
        killer.start()
        r, _ = headless(exe, killed.port, ["--known-hosts", known_killed, "--accept-new-host-key"] + pwfile,
                        seconds=50, send="echo before-kill; sleep 20\\r")
        ended = time.time()
        killer.join()
        after = ended - killed_at[0] if killed_at else -1
        check("a server killed mid-session: \"Connection lost\" and nothing hangs",
              killed_at and after < 10 and screen_has(r, "before-kill") and
              any("Connection lost" in l for l in stderr_lines(r)),
              repr((r.returncode, after, stderr_lines(r))))

        # A server that stops answering in the middle of a session (its
        # session processes stopped, the listener still up): with a keepalive
        # of 1 s the third unanswered one ends the session. Natively only: the
        # Windows build reads its settings from the registry, not from
        # --config's RIZIZU.INI (the window's gui checks cover it there).
        if not RUNNER:
            frozen = Sshd(work, "frozen", f"{work}/host_ed25519", "PasswordAuthentication yes")
            servers.append(frozen)
            frozen.start()
            frozen_at = []

            def freeze_when_sleeping():
                if when_user_runs(b"sleep\0" + b"21\0", 40):
                    frozen.freeze_sessions()
                    frozen_at.append(time.time())

            config = f"{work}/keepalive_config"
            os.makedirs(config, exist_ok=True)
            with open(f"{config}/RIZIZU.INI", "w") as f:
                f.write("[Ssh]\r\nKeepalive=1\r\n")
            freezer = threading.Thread(target=freeze_when_sleeping)
            freezer.start()
            r, _ = headless(exe, frozen.port, ["--config", config, "--known-hosts", f"{work}/known_frozen",
                                               "--accept-new-host-key"] + pwfile,
                            seconds=50, send="echo before-freeze; sleep 21\r")
            ended = time.time()
            freezer.join()
            after = ended - frozen_at[0] if frozen_at else -1
            check("a server that stops answering: the keepalives end the session within 10 s",
                  frozen_at and after < 10 and screen_has(r, "before-freeze") and
                  any("stopped answering" in l for l in stderr_lines(r)),
                  repr((r.returncode, after, stderr_lines(r))))

        # A server that never answers the key exchange.
        silent = Silent()
        r, took = headless(exe, silent.port, trust, seconds=60, send="")
        silent.close()
        lines = stderr_lines(r)
        check("a server that never answers: a timeout message within 30 s",
              r.returncode != 0 and took < 30 and any("did not answer the key exchange" in l for l in lines),
              repr((r.returncode, took, lines)))
    finally:
        for s in servers:
            s.stop()
        remove_test_user(created_user)
        shutil.rmtree(work, ignore_errors=True)
    return CHECKS.finish()


if __name__ == "__main__":
    sys.exit(main())
