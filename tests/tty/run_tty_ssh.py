#!/usr/bin/env python3
"""davorede-tty over SSH against private OpenSSH servers on 127.0.0.1,
typed at as a user types: inside tmux.

usage: run_tty_ssh.py TTY_EXE

The servers, the test user and the keys are those of the headless SSH checks
(tests/headless/run_ssh.py): Debian's sshd from a scratch directory, one
server taking passwords, one keyboard-interactive, both taking keys. Each
case starts davorede-tty in a detached tmux session of 80 x 25 on a private
tmux server, answers its questions on the terminal's line with send-keys and
reads the pane: the first connection's three answers, a stored key used
without a question, a changed key refused (both fingerprints, the file and
line to remove), passwords right and wrong three times, keyboard-interactive,
key files (-i with a passphrase, the host's "KeyFile"), the host's reconnect
with the screen put aside for its question, Ctrl+C and SIGTERM at a question,
and the shell's TERM and pty size on the screen. The terminal's modes after
davorede-tty ends are those it started with, on every path. Needs root; every
wait is bounded.
"""
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
from run_ssh import (PASSPHRASE, PASSWORD, USER, Sshd, fingerprint, keygen, make_test_user,  # noqa: E402
                     remove_test_user, run)

TTY = os.path.abspath(sys.argv[1]) if len(sys.argv) == 2 else None
SERVER = "davorede-tty-ssh-%d" % os.getpid()
ENV = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
ENV.pop("TMUX", None)
passed = failed = 0


def check(name, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok   " + name)
    else:
        failed += 1
        print("FAIL " + name + (": " + detail if detail else ""))
    sys.stdout.flush()
    return ok


def tmux(*args):
    return subprocess.run(["tmux", "-L", SERVER] + list(args), env=ENV, capture_output=True, timeout=10)


class Run:
    """davorede-tty with args in a tmux pane; its standard error, exit status
    and the terminal's modes (stty -g) before and after it."""

    count = 0

    def __init__(self, work, args):
        Run.count += 1
        self.name = "t%d" % Run.count
        base = os.path.join(work, self.name)
        self.err, self.status_file = base + ".err", base + ".status"
        self.before, self.after = base + ".before", base + ".after"
        command = "stty -g > %s; %s 2> %s; echo $? > %s; stty -g > %s; sleep 60" % (
            shlex.quote(self.before), " ".join(shlex.quote(a) for a in [TTY] + args), shlex.quote(self.err),
            shlex.quote(self.status_file), shlex.quote(self.after))
        r = tmux("new-session", "-d", "-s", self.name, "-x", "80", "-y", "25", "-c", work, command)
        if r.returncode != 0:
            raise RuntimeError(r.stderr.decode())

    def keys(self, *keys, literal=False):
        tmux("send-keys", "-t", self.name, *(["-l"] if literal else []), *keys)

    def line(self, text):
        self.keys(text, literal=True)
        self.keys("Enter")

    def pane(self):
        return tmux("capture-pane", "-p", "-t", self.name).stdout.decode("utf-8", "replace")

    def wait_text(self, text, seconds=15):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if text in self.pane():
                return True
            time.sleep(0.05)
        return False

    def status(self, seconds=20):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if os.path.exists(self.status_file):
                text = open(self.status_file).read().strip()
                if text and os.path.exists(self.after) and open(self.after).read().strip():
                    return int(text)
            time.sleep(0.05)
        return None

    def stderr(self):
        return open(self.err, errors="replace").read() if os.path.exists(self.err) else ""

    def modes_kept(self):
        return os.path.exists(self.after) and open(self.before).read() == open(self.after).read()

    def close(self):
        tmux("kill-session", "-t", self.name)


def shell_check(t):
    """In the logged-in shell: TERM and the pty's size on the screen, then exit."""
    t.line("echo T=$TERM S=$(stty size)")
    return t.wait_text("T=wy50 S=24 80")


def host_key_cases(work, port, config, host_fp):
    known = os.path.join(config, "known_hosts")
    # The first connection's answers: (typed, connects, remembers).
    for typed, connects, stores in (("", False, False), ("2", True, False), ("1", True, True)):
        t = Run(work, ["-config", config, "-ssh", "-profile", "unix", "-l", USER, "-P", str(port), "127.0.0.1"])
        asked = t.wait_text("3  Cancel") and t.wait_text(host_fp)
        t.line(typed)
        label = "host key: answer %r" % (typed or "Enter")
        if connects:
            t.wait_text("Password for")
            t.line(PASSWORD)
            shown = shell_check(t)
            t.line("exit")
        status = t.status()
        stored = os.path.exists(known) and open(known).read()
        want_stored = stores and stored and stored.startswith("[127.0.0.1]:%d ssh-ed25519 " % port)
        check(label + ": the type and SHA256 fingerprint asked about",
              asked and "ssh-ed25519" in t.pane(), t.pane())
        if connects:
            check(label + ": connects, wy50 80 x 24, \"Connection lost\" at the end",
                  shown and status == 0 and "Connection lost" in t.stderr(), repr((status, t.stderr(), t.pane())))
        else:
            check(label + ": cancelled, status 1", status == 1 and "cancelled" in t.stderr(),
                  repr((status, t.stderr())))
        check(label + (": the key stored in the settings folder" if stores else ": nothing stored"),
              bool(want_stored) if stores else not stored, repr(stored))
        check(label + ": the terminal's modes as before", t.modes_kept())
        t.close()

    t = Run(work, ["-config", config, "-ssh", "-l", USER, "-P", str(port), "127.0.0.1"])
    t.wait_text("Password for")
    asked = "Cancel" in t.pane()
    t.line(PASSWORD)
    ok = shell_check(t)
    t.line("exit")
    check("host key: a remembered key is used without a question", ok and not asked and t.status() == 0, t.pane())
    t.close()


def changed_key_case(work, port, host_fp, other_fp, other_pub):
    config = tempfile.mkdtemp(dir=work)
    known = os.path.join(config, "known_hosts")
    with open(known, "w") as f:
        f.write("# kept by hand\nshop.example ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIGZha2U=\n"
                "[127.0.0.1]:%d %s\n" % (port, " ".join(open(other_pub).read().split()[:2])))
    t = Run(work, ["-config", config, "-ssh", "-l", USER, "-P", str(port), "127.0.0.1"])
    status = t.status()
    err = t.stderr()
    check("changed key: refused without a question, both fingerprints, the file and line to remove",
          status == 1 and "has changed" in err and host_fp in err and other_fp in err and
          "line 3 of %s" % known in err and "Cancel" not in t.pane(), repr((status, err, t.pane())))
    t.close()


def login_cases(work, pw_port, kbd_port, config, keys, host_pub):
    # The keyboard-interactive server shows the same key on its own port.
    with open(os.path.join(config, "known_hosts"), "a") as f:
        f.write("[127.0.0.1]:%d %s\n" % (kbd_port, " ".join(open(host_pub).read().split()[:2])))
    encrypted = os.path.join(keys, "id_ed25519_enc")
    plain_config = tempfile.mkdtemp(dir=work)
    shutil.copy(os.path.join(config, "known_hosts"), plain_config)
    # The host's own settings: the SSH method, its port and its key file.
    with open(os.path.join(plain_config, "RIZIZU.INI"), "w") as f:
        f.write("[127.0.0.1]\r\nMethod=ssh\r\nPort=%d\r\nKeyFile=%s\r\n" % (pw_port, os.path.join(keys, "id_rsa")))
    base = ["-l", USER, "127.0.0.1"]
    # (label, arguments, [(the question, the answer)], logs in, what stderr says)
    cases = (
        ("password", ["-config", config, "-ssh", "-P", str(pw_port)], [("Password for", PASSWORD)], True, ""),
        ("wrong password three times", ["-config", config, "-ssh", "-P", str(pw_port)],
         [("Password for", "Wrong-1")] * 3, False, "failed 3 times"),
        ("keyboard-interactive", ["-config", config, "-ssh", "-P", str(kbd_port)], [("Password:", PASSWORD)],
         True, ""),
        ("key file with its passphrase (-i)", ["-config", config, "-ssh", "-P", str(pw_port), "-i", encrypted],
         [("Passphrase for the key file", PASSPHRASE)], True, ""),
        ("the host's KeyFile and method", ["-config", plain_config], [], True, ""),
    )
    for label, args, answers, logs_in, says in cases:
        t = Run(work, args + base)
        asked = 0
        for prompt, answer in answers:
            # Each question anew: the pane counts its prompts.
            asked += 1
            if not t.wait_text(prompt) or not wait_count(t, prompt, asked):
                break
            t.line(answer)
        ok = True
        if logs_in:
            ok = shell_check(t)
            t.line("exit")
        status = t.status()
        pane, err = t.pane(), t.stderr()
        secret_shown = any(answer in pane + err for _, answer in answers if answer != "")
        check("login: %s" % label,
              ok and status == (0 if logs_in else 1) and says in err and not secret_shown and t.modes_kept(),
              repr((status, err, pane)))
        t.close()

    # The host's reconnect (ESC F P port SUB) to the keyboard-interactive
    # server mid-session: its question on the terminal's line, then the
    # screen again with the new shell.
    t = Run(work, ["-config", config, "-ssh", "-P", str(pw_port)] + base)
    t.wait_text("Password for")
    t.line(PASSWORD)
    t.wait_text("$")
    t.line("printf '\\033FP%d\\032'" % kbd_port)
    asked = t.wait_text("Password:")
    t.line(PASSWORD)
    ok = shell_check(t)
    t.line("exit")
    status = t.status()
    check("a reconnect the host asks for: the question off the screen, the screen back after it",
          asked and ok and status == 0 and PASSWORD not in t.pane() and t.modes_kept(),
          repr((status, t.stderr(), t.pane())))
    t.close()

    # Ctrl+C at a question, or a stop signal while it waits, ends
    # davorede-tty with the terminal as it was.
    for label, stop, want in (("Ctrl+C", None, 130), ("SIGTERM", signal.SIGTERM, 143)):
        own = tempfile.mkdtemp(dir=work)
        shutil.copy(os.path.join(config, "known_hosts"), own)
        t = Run(work, ["-config", own, "-ssh", "-P", str(pw_port)] + base)
        t.wait_text("Password for")
        t.keys("abc", literal=True)
        if stop:
            for pid in tty_processes(own):
                os.kill(pid, stop)
        else:
            t.keys("C-c")
        status = t.status()
        check("%s at the password: status %d, the terminal's modes as before" % (label, want),
              status == want and t.modes_kept(), repr((status, t.stderr())))
        t.close()


def tty_processes(config):
    """The davorede-tty processes run with -config config."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and config.encode() in open("/proc/%s/cmdline" % entry, "rb").read().split(b"\0") \
                    and open("/proc/%s/comm" % entry).read().strip() == "davorede-tty":
                found.append(int(entry))
        except OSError:
            pass
    return found


def wait_count(t, text, count, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if t.pane().count(text) >= count:
            return True
        time.sleep(0.05)
    return False


def main():
    if not TTY:
        print(__doc__)
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if os.geteuid() != 0:
        print("FAIL the SSH checks need root (a test user and a private sshd)")
        return 1
    os.makedirs("/run/sshd", exist_ok=True)
    work = tempfile.mkdtemp(prefix="davorede-tty-ssh-")
    os.chmod(work, 0o755)
    created_user = False
    servers = []
    try:
        created_user = make_test_user()
        keys = os.path.join(work, "keys")
        os.makedirs(keys)
        keygen(f"{work}/host_ed25519", "ed25519")
        keygen(f"{work}/other_ed25519", "ed25519")
        keygen(f"{keys}/id_ed25519_enc", "ed25519", PASSPHRASE)
        keygen(f"{keys}/id_rsa", "rsa")
        with open(f"{work}/authorized_keys", "w") as f:
            for name in ("id_ed25519_enc", "id_rsa"):
                f.write(open(f"{keys}/{name}.pub").read())
        os.chmod(f"{work}/authorized_keys", 0o644)
        pw = Sshd(work, "password", f"{work}/host_ed25519",
                  "PasswordAuthentication yes\nKbdInteractiveAuthentication no")
        kbd = Sshd(work, "kbdint", f"{work}/host_ed25519",
                   "PasswordAuthentication no\nKbdInteractiveAuthentication yes")
        servers += [pw, kbd]
        if not check("the private servers start", pw.start() and kbd.start()):
            return 1
        host_fp = fingerprint(f"{work}/host_ed25519.pub")
        other_fp = fingerprint(f"{work}/other_ed25519.pub")
        config = tempfile.mkdtemp(dir=work)
        for case in (lambda: host_key_cases(work, pw.port, config, host_fp),
                     lambda: changed_key_case(work, pw.port, host_fp, other_fp, f"{work}/other_ed25519.pub"),
                     lambda: login_cases(work, pw.port, kbd.port, config, keys, f"{work}/host_ed25519.pub")):
            try:
                case()
            except Exception as e:  # a case that breaks is a failure, the others still run
                check("a case ran through", False, "%s: %s" % (type(e).__name__, e))
    finally:
        tmux("kill-server")
        for s in servers:
            s.stop()
        remove_test_user(created_user)
        shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
