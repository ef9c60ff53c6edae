#!/usr/bin/env python3
"""davorede-tty driven as a user drives it: inside tmux.

usage: run_tty.py TTY_EXE HEADLESS_EXE CAPTURED_DIR

Every case starts davorede-tty in a detached tmux session of 80 x 25 on a
private tmux server (tmux -L, killed at the end), types with send-keys and
reads the screen with capture-pane:

- the captured sessions of real programs, replayed with -e (cat FILE), show
  the same 25 rows as davorede-headless prints for the same bytes (and the
  same boxes in the terminal's ACS line drawing outside a UTF-8 locale);
- vim, less and dialog run live with TERM=wy50 and are driven by keys
  (arrows, Page Down, Enter, Backspace through the Unix profile's keys);
- a real Telnet server (inetutils-telnetd under socat) on 127.0.0.1;
- a terminal made smaller than 80 x 25 and back;
- the local command key (Ctrl+]): local mode, scroll back, quit;
- the host's services: the input box, printing to a file and printing off,
  a program the host asks to start;
- the exit statuses of the program run with -e.

Every wait is bounded. Ends with "N passed, N failed", non-zero on a failure.
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.checks import Checks  # noqa: E402
from hostlib.process import free_port, stop  # noqa: E402
from hostlib import telnetd  # noqa: E402

TTY, HEADLESS, CAPTURED = (os.path.abspath(a) for a in sys.argv[1:4])
SERVER = "davorede-tty-test-%d" % os.getpid()
ENV = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
ENV.pop("TMUX", None)
CHECKS = Checks()
check = CHECKS.check


def tmux(*args, timeout=10):
    return subprocess.run(["tmux", "-L", SERVER] + list(args), env=ENV, capture_output=True, timeout=timeout)


class Session:
    """One tmux session running a shell command line; its pane as text."""

    count = 0

    def __init__(self, command, cwd, width=80, height=25, env=None):
        Session.count += 1
        self.name = "s%d" % Session.count
        self.cwd = cwd
        self.status_file = os.path.join(cwd, "status-%s" % self.name)
        wrapped = "%s; echo $? > %s; sleep 30" % (command, shlex.quote(self.status_file))
        extra = []
        for key, value in (env or {}).items():
            extra += ["-e", "%s=%s" % (key, value)]
        r = tmux("new-session", "-d", "-s", self.name, "-x", str(width), "-y", str(height), "-c", cwd,
                 *extra, wrapped)
        if r.returncode != 0:
            raise RuntimeError(r.stderr.decode())

    def keys(self, *keys, literal=False):
        tmux("send-keys", "-t", self.name, *(["-l"] if literal else []), *keys)

    def rows(self):
        r = tmux("capture-pane", "-p", "-t", self.name)
        rows = r.stdout.decode("utf-8", "replace").split("\n")
        rows = [row.rstrip() for row in rows[:25]]
        return rows + [""] * (25 - len(rows))

    def wait(self, predicate, seconds=10):
        """The rows once predicate(rows) holds (or the last rows after seconds)."""
        deadline = time.time() + seconds
        while True:
            rows = self.rows()
            if predicate(rows) or time.time() > deadline:
                return rows
            time.sleep(0.05)

    def wait_text(self, text, seconds=10):
        return self.wait(lambda rows: any(text in row for row in rows), seconds)

    def status(self, seconds=10):
        """davorede-tty's exit status, once it has ended; None if it has not."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            if os.path.exists(self.status_file):
                with open(self.status_file) as f:
                    text = f.read().strip()
                if text:
                    return int(text)
            time.sleep(0.05)
        return None

    def close(self):
        tmux("kill-session", "-t", self.name)


def tty(*args):
    return " ".join(shlex.quote(a) for a in [TTY] + list(args))


def headless_rows(data, cwd):
    r = subprocess.run([HEADLESS, "--rows", "25"], input=data, capture_output=True, cwd=cwd, timeout=30)
    rows = r.stdout.decode("cp437").split("\n")[:25]
    # The cells' control bytes are shown as blanks.
    rows = ["".join(" " if ord(c) < 0x20 or c == "\x7f" else c for c in row).rstrip() for row in rows]
    return rows + [""] * (25 - len(rows))


def diff(want, got):
    lines = []
    for i, (w, g) in enumerate(zip(want, got)):
        if w != g:
            lines.append("row %d: want %r got %r" % (i, w, g))
    return "; ".join(lines[:4])


def captured_cases(tmp):
    names = sorted(n[:-4] for n in os.listdir(CAPTURED) if n.endswith(".bin"))
    for name in names:
        path = os.path.join(CAPTURED, name + ".bin")
        with open(path, "rb") as f:
            want = headless_rows(f.read(), tmp)
        s = Session(tty("-e", "sh", "-c", "cat %s; exec sleep 30" % shlex.quote(path)), tmp)
        got = s.wait(lambda rows: rows == want, 10)
        check("captured %s: the 25 rows of davorede-headless" % name, got == want, diff(want, got))
        s.close()


def acs_case(tmp):
    """Outside a UTF-8 locale the boxes are the terminal's own line drawing
    (ACS), which tmux shows as box characters: the same places as the
    headless terminal's, shapes aside (ACS has no double lines)."""
    path = os.path.join(CAPTURED, "dialog_menu.bin")
    with open(path, "rb") as f:
        want = [neutral(row) for row in headless_rows(f.read(), tmp)]
    s = Session("LC_ALL=C LANG=C " + tty("-e", "sh", "-c", "cat %s; exec sleep 30" % shlex.quote(path)), tmp)
    got = s.wait(lambda rows: acs_rows(s) == want, 10)
    got = acs_rows(s)
    check("ACS: line drawing outside a UTF-8 locale", got == want, diff(want, got))
    s.close()


def acs_rows(session):
    """The pane's rows with every character drawn in the line-drawing set
    (between SO and SI in capture-pane -e's output) as "#"."""
    r = tmux("capture-pane", "-p", "-e", "-t", session.name)
    text = re.sub(r"\x1b\[[0-9;]*m", "", r.stdout.decode("utf-8", "replace"))
    rows = []
    for line in text.split("\n")[:25]:
        out, acs = [], False
        for c in line:
            if c == "\x0e":
                acs = True
            elif c == "\x0f":
                acs = False
            else:
                out.append("#" if acs and c in "jklmnqtuvwxa0" else c)
        rows.append("".join(out).rstrip())
    return rows + [""] * (25 - len(rows))


def neutral(row):
    return "".join("#" if "\u2500" <= c <= "\u259f" else c for c in row)


def colour_case(tmp):
    """The colour settings' colours (white on blue) as the outer terminal's
    colours, and the Wyse attributes (reverse, underline, dim) as its own."""
    config = tempfile.mkdtemp(dir=tmp)
    with open(os.path.join(config, "RIZIZU.INI"), "w") as f:
        f.write("[Colors]\r\nFore=WHITE\r\nBack=BLUE\r\n")
    s = Session(tty("-config", config, "-e", "sh", "-c", "echo plain; exec sleep 30"), tmp)
    s.wait_text("plain")
    row = tmux("capture-pane", "-p", "-e", "-t", s.name).stdout.decode("utf-8", "replace").split("\n")[0]
    check("colours: the settings' white on blue", "37" in row and "44" in row, repr(row))
    s.close()
    # Each mark (ESC G a) with the cursor moved past it (FF), as forms set fields.
    text = "plain\\033G4\\014rev\\033G8\\014under\\033Gp\\014dim\\033G0\\014"
    s = Session(tty("-profile", "host", "-e", "sh", "-c", "printf '%s'; exec sleep 30" % text), tmp)
    s.wait_text("plain")
    row = tmux("capture-pane", "-p", "-e", "-t", s.name).stdout.decode("utf-8", "replace").split("\n")[0]
    text, sgr = styled(row)
    got = [sorted(sgr[text.index(word)] & {"2", "4", "7"}) for word in ("plain", "rev", "under", "dim")]
    check("attributes: reverse, underline and dim", got == [[], ["7"], ["4"], ["2"]], "%r in %r" % (got, row))
    s.close()


def styled(row):
    """A capture-pane -e row as its text and, per character, the set of SGR
    parameters in force (39 and 49, the default colours, left out)."""
    text, sgr, now = [], [], set()
    for part in re.split(r"(\x1b\[[0-9;]*m)", row):
        if part.startswith("\x1b["):
            for p in part[2:-1].split(";"):
                if p in ("", "0"):
                    now = set()
                elif p not in ("39", "49"):
                    now.add(p)
            continue
        for c in part:
            text.append(c)
            sgr.append(set(now))
    return "".join(text), sgr


def vim_case(tmp):
    home = tempfile.mkdtemp(dir=tmp)
    s = Session(tty("-e", "vim", "-u", "NONE", "-i", "NONE", "-N", "notes.txt"), home, env={"HOME": home})
    s.wait_text("notes.txt")
    # Insert mode, text, Backspace over a typo, Esc; the Left arrow, x.
    s.keys("i")
    s.keys("hello wyse fiftz", literal=True)
    s.keys("BSpace")
    s.keys("y", literal=True)
    s.keys("Escape")
    time.sleep(0.3)
    s.keys("Left", "Left")
    s.keys("x", literal=True)
    # Esc leaves the cursor on the "y"; two Left arrows take it to the second
    # "f", which x deletes.
    rows = s.wait_text("hello wyse fity")
    check("vim: typed text, Backspace and Left arrows (Unix profile) edit the line",
          rows[0] == "hello wyse fity", repr(rows[0]))
    s.keys(":wq", literal=True)
    s.keys("Enter")
    check("vim: :wq ends with status 0", s.status() == 0)
    with open(os.path.join(home, "notes.txt")) as f:
        text = f.read()
    check("vim: the file written", text == "hello wyse fity\n", repr(text))
    s.close()


def keys_case(tmp):
    """The outer terminal's keys become the profile's Wyse 50 keys: the bytes
    a program receives are those davorede-headless sends for the same key
    codes (F1, Shift+F1 as F13, Shift+F7, Left, Home, Delete, Page Up),
    then Enter and Backspace as the profile types them."""
    tmux_keys = ["F1", "S-F1", "S-F7", "Left", "Home", "DC", "PPage", "Enter", "BSpace"]
    codes = "0x10A,0x116,0x1110,0x100,0x106,0x105,0x108"
    for profile, typed in (("unix", b"\r\x7f"), ("host", b"\r\n\x08")):
        r = subprocess.run([HEADLESS, "--profile", profile, "--keys", codes, "--replies", "--rows", "0"],
                           input=b"", capture_output=True, timeout=30, cwd=tmp)
        want = bytes(int(h, 16) for h in r.stdout.decode().split()[1:]) + typed
        out = os.path.join(tmp, "keys-%s.bin" % profile)
        s = Session(tty("-profile", profile, "-e", "sh", "-c",
                        "stty raw -echo; echo ready; head -c %d > %s" % (len(want), shlex.quote(out))), tmp)
        s.wait_text("ready")
        for key in tmux_keys:
            s.keys(key)
        status = s.status()
        got = open(out, "rb").read() if os.path.exists(out) else b""
        check("keys (%s profile): the bytes the program receives" % profile, status == 0 and got == want,
              "want %r got %r" % (want, got))
        s.close()


def less_case(tmp):
    path = os.path.join(tmp, "numbers.txt")
    with open(path, "w") as f:
        f.write("".join("line %d\n" % i for i in range(1, 201)))
    s = Session(tty("-e", "less", path), tmp, env={"LESS": "", "LESSHISTFILE": "-"})
    rows = s.wait_text("line 23")
    check("less: the first page", rows[0] == "line 1" and rows[22] == "line 23", repr(rows[:2]))
    s.keys("NPage")
    rows = s.wait(lambda rows: rows[0] == "line 24")
    check("less: Page Down shows the next page", rows[0] == "line 24", repr(rows[0]))
    s.keys("Down")
    rows = s.wait(lambda rows: rows[0] == "line 25")
    check("less: Down moves one line", rows[0] == "line 25", repr(rows[0]))
    s.keys("q", literal=True)
    check("less: q ends with status 0", s.status() == 0)
    s.close()


def dialog_case(tmp):
    if not shutil.which("dialog"):
        check("dialog: installed", False, "dialog is not installed (scripts/setup)")
        return
    for keys, want, label in ((["Enter"], 0, "Enter on Yes"), (["Right", "Enter"], 1, "Right arrow, Enter on No")):
        s = Session(tty("-e", "dialog", "--no-shadow", "--yesno", "Proceed with the stock count?", "7", "40"), tmp)
        rows = s.wait_text("Proceed")
        box = any("\u250c" in row for row in rows)
        s.keys(*keys)
        status = s.status()
        check("dialog: %s ends with status %d" % (label, want), status == want, "status %r" % status)
        if want == 0:
            check("dialog: the box drawn with box-drawing characters", box, "\n".join(rows))
        s.close()


def telnet_case(tmp):
    session = os.path.join(tmp, "session.sh")
    with open(session, "w") as f:
        f.write('#!/bin/sh\necho "TERM=$TERM"\nread line\necho "got:$line"\nsleep 2\n')
    os.chmod(session, 0o755)
    server, port = telnetd.start(session, 60)
    try:
        config = tempfile.mkdtemp(dir=tmp)
        s = Session(tty("-config", config, "-telnet", "-profile", "unix", "-P", str(port), "127.0.0.1")
                    + " 2> " + shlex.quote(os.path.join(tmp, "telnet.err")), tmp)
        rows = s.wait_text("TERM=wy50")
        check("telnetd: the session sees TERM=wy50", any("TERM=wy50" in r for r in rows), "\n".join(rows))
        s.keys("order 42", literal=True)
        s.keys("Enter")
        rows = s.wait_text("got:order 42")
        check("telnetd: typed text and Enter reach the host", any("got:order 42" in r for r in rows),
              "\n".join(rows))
        status = s.status(15)
        check("telnetd: the host's close ends with status 0", status == 0, "status %r" % status)
        with open(os.path.join(tmp, "telnet.err")) as f:
            err = f.read()
        check("telnetd: the close is said on standard error", "Connection lost" in err, repr(err))
        s.close()
    finally:
        stop(server)
    r = subprocess.run([TTY, "-config", tmp, "-P", str(free_port()), "127.0.0.1"], capture_output=True,
                       timeout=30, env=ENV)
    check("a host that refuses: status 1 and one line", r.returncode == 1 and
          r.stderr.decode().count("\n") == 1 and "Unable to connect" in r.stderr.decode(), repr(r.stderr))


def resize_case(tmp):
    s = Session(tty("-e", "sh", "-c", "echo wyse-screen; exec sleep 30"), tmp)
    s.wait_text("wyse-screen")
    tmux("resize-window", "-t", s.name, "-x", "70", "-y", "20")
    rows = s.wait_text("at least 80 x 25")
    check("resize: below 80 x 25 one line says the size needed",
          rows[0].startswith("davorede-tty needs a terminal of at least 80 x 25") and not any(rows[1:]),
          repr(rows[:2]))
    tmux("resize-window", "-t", s.name, "-x", "80", "-y", "25")
    rows = s.wait(lambda rows: rows[0] == "wyse-screen")
    check("resize: back at 80 x 25 the screen is back", rows[0] == "wyse-screen", repr(rows[:2]))
    s.close()


def local_command_case(tmp):
    s = Session(tty("-e", "sh", "-c", "seq 1 100; exec sleep 30"), tmp)
    s.wait(lambda rows: rows[22] == "100")
    s.keys("C-]")
    rows = s.wait_text("q quit")
    check("Ctrl+] opens the local prompt on the bottom row", "q quit" in rows[24], repr(rows[24]))
    s.keys("s", literal=True)
    rows = s.wait(lambda rows: rows[0] == "54")
    check("scroll back: a page up shows the history", rows[0] == "54" and rows[23] == "77", repr(rows[:2]))
    s.keys("PPage", "PPage", "PPage")
    rows = s.wait(lambda rows: rows[0] == "6")
    check("scroll back: no further than the 72 lines of history", rows[0] == "6", repr(rows[0]))
    s.keys("NPage")
    rows = s.wait(lambda rows: rows[0] == "30")
    check("scroll back: Page Down", rows[0] == "30", repr(rows[0]))
    s.keys("Escape")
    rows = s.wait(lambda rows: rows[22] == "100")
    check("scroll back: any other key returns to the screen", rows[22] == "100" and rows[0] == "78",
          repr(rows[0]))
    s.keys("C-]")
    s.wait_text("q quit")
    s.keys("l", literal=True)
    s.keys("ABC", literal=True)
    rows = s.wait(lambda rows: "ABC" in rows[23])
    check("local mode: what is typed comes back to the screen", rows[23] == "ABC", repr(rows[23]))
    s.keys("C-]")
    s.wait_text("q quit")
    s.keys("q", literal=True)
    status = s.status()
    check("quit: the program is hung up, its status is davorede-tty's", status == 129, "status %r" % status)
    s.close()

    s = Session(tty("-e", "sh", "-c", "trap 'echo got-interrupt' INT; echo waiting; while :; do sleep 0.1; done"),
                tmp)
    s.wait_text("waiting")
    s.keys("C-]")
    s.wait_text("q quit")
    s.keys("b", literal=True)
    rows = s.wait_text("got-interrupt")
    check("break: the program's terminal interrupts it", any("got-interrupt" in r for r in rows), repr(rows[:3]))
    s.keys("C-]")
    s.wait_text("q quit")
    s.keys("q", literal=True)
    status = s.status()
    check("quit with the program still running ends davorede-tty", status is not None, "status %r" % status)
    s.close()


def exit_status_cases(tmp):
    for args, want, label in ((["sh", "-c", "exit 7"], 7, "exit 7"),
                              (["sh", "-c", "kill -TERM $$"], 143, "killed by SIGTERM: 128 + 15"),
                              (["/nonexistent/program"], 127, "a program that cannot run: 127")):
        s = Session(tty("-e", *args), tmp)
        status = s.status()
        check("exit status: %s" % label, status == want, "status %r" % status)
        s.close()
    s = Session(tty("-e", "sleep", "30"), tmp)
    s.wait(lambda rows: True, 0.5)
    pane = int(tmux("display", "-p", "-t", s.name, "#{pane_pid}").stdout)
    for pid in children(pane):
        if open("/proc/%d/comm" % pid).read().strip() == "davorede-tty":
            os.kill(pid, 15)
    status = s.status()
    check("SIGTERM to davorede-tty: the screen given back, status 143", status == 143, "status %r" % status)
    s.close()
    for args, says in ((["-P", "x", "host"], b"The port \"x\""),
                       (["-e"], b"-e needs a program"),
                       (["host", "-e", "vi"], b"a host and -e cannot both be given"),
                       (["-print-command", "lpr", "-print-file", "out", "host"], b"cannot both be given"),
                       (["-profile", "vt100", "-e", "vi"], b"The profile \"vt100\""),
                       (["-i", "key", "-e", "vi"], b"-i is for an SSH host"),
                       ([], b"a host or -e PROGRAM is needed")):
        r = subprocess.run([TTY] + args, capture_output=True, timeout=10)
        check("command line %r: status 2, what is wrong and the usage" % " ".join(args),
              r.returncode == 2 and says in r.stderr and b"usage:" in r.stderr, repr(r.stderr))


def children(pid):
    """The process ids whose parent is pid."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                if int(fields[1]) == pid:
                    found.append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    return found


def host_services_cases(tmp):
    def host(text):
        script = os.path.join(tmp, "host-%d.sh" % Session.count)
        with open(script, "wb") as f:
            f.write(b"#!/bin/sh\nprintf '" + text + b"'\nexec sleep 30\n")
        os.chmod(script, 0o755)
        return script

    # The input box: the host's prompt on the bottom row, the answer and CR to the host.
    answer = os.path.join(tmp, "answer")
    script = os.path.join(tmp, "box.sh")
    with open(script, "w") as f:
        f.write("#!/bin/sh\nstty -echo\nprintf '\\033FL10;5;20;Quantity\\032'\nread line\n"
                "echo \"$line\" > %s\nexec sleep 30\n" % shlex.quote(answer))
    os.chmod(script, 0o755)
    s = Session(tty("-profile", "host", "-e", script), tmp)
    rows = s.wait(lambda rows: rows[24].startswith("Quantity:"))
    check("input box: the host's prompt on the bottom row", rows[24].startswith("Quantity:"), repr(rows[24]))
    s.keys("42 units", literal=True)
    s.keys("Enter")
    deadline = time.time() + 10
    while not os.path.exists(answer) and time.time() < deadline:
        time.sleep(0.05)
    time.sleep(0.2)
    text = open(answer).read() if os.path.exists(answer) else None
    check("input box: the answer reaches the host", text == "42 units\n", repr(text))
    s.close()

    # Printing to a file: the document's bytes; without a printer a note.
    # DC2 sends what follows to the printer up to a space, DC4 ends the document.
    printed = os.path.join(tmp, "printed.bin")
    s = Session(tty("-print-file", printed, "-profile", "host", "-e", host(b"\\022INVOICE-7 \\024done")), tmp)
    s.wait_text("done")
    time.sleep(0.3)
    data = open(printed, "rb").read() if os.path.exists(printed) else None
    check("printing: the document appended to -print-file", data == b"\r\nINVOICE-7", repr(data))
    s.close()
    s = Session(tty("-print-command", "cat > %s" % shlex.quote(printed + ".cmd"), "-profile", "host", "-e",
                    host(b"\\022LABEL-3 \\024done")), tmp)
    s.wait_text("done")
    deadline = time.time() + 10
    data = None
    while time.time() < deadline:
        if os.path.exists(printed + ".cmd") and open(printed + ".cmd", "rb").read():
            data = open(printed + ".cmd", "rb").read()
            break
        time.sleep(0.05)
    check("printing: the document on -print-command's standard input", data == b"\r\nLABEL-3", repr(data))
    s.close()
    s = Session(tty("-profile", "host", "-e", host(b"\\022LABEL ")), tmp)
    rows = s.wait_text("printing is off")
    check("printing off: a one-line note when the host prints", "printing is off" in rows[24], repr(rows[24]))
    s.close()

    # A program the host asks to start: a note, nothing started.
    marker = os.path.join(tmp, "started")
    s = Session(tty("-profile", "host", "-e", host(b"\\033Fktouch " + marker.encode() + b"\\r")), tmp)
    rows = s.wait_text("not started here")
    check("a host's program request: noted on the bottom row", "not started here" in rows[24], repr(rows[24]))
    time.sleep(0.3)
    check("a host's program request: nothing started", not os.path.exists(marker))
    s.close()


def main():
    with tempfile.TemporaryDirectory() as tmp:
        try:
            for case in (captured_cases, acs_case, keys_case, colour_case, vim_case, less_case, dialog_case, telnet_case, resize_case,
                         local_command_case, exit_status_cases, host_services_cases):
                try:
                    case(tmp)
                except Exception as e:  # a case that breaks is a failure, the others still run
                    check(case.__name__, False, "%s: %s" % (type(e).__name__, e))
        finally:
            tmux("kill-server")
    return CHECKS.finish()


if __name__ == "__main__":
    sys.exit(main())
