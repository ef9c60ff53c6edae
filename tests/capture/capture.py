#!/usr/bin/env python3
"""Captures real full-screen programs as a Wyse 50 host would drive them.

usage: capture.py OUTDIR [NAME...]

Each capture runs one program twice with the same files and keystrokes:

  1. on a pseudo-terminal of 80 columns by 24 rows with TERM=wy50; every byte
     the program writes is kept as NAME.bin, up to the moment of the snapshot
     (after the last key, once the program has gone quiet);
  2. in a detached tmux session of the same size, with tmux's own terminal
     type; at the same moment `tmux capture-pane -p` gives the 24 lines it
     shows, kept (trailing blanks removed) as NAME.screen.

NAME.txt notes the program, its version and the keys. The programs run in a
fresh temporary directory with an empty HOME, LANG=C and no rc files, and are
shown only relative file names, so that nothing of this machine ends up in the
fixtures. Keys are plain and control characters only: the key sequences of the
two terminals differ, what a program reads for "a", space or Ctrl-V does not.

Needs: tmux, ncurses-term (the wy50 entry) and the captured programs; the
capture with a program of its own (a C source beside this script) needs a C
compiler and libncurses-dev.
"""
import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 24, 80
# Output must pause this long before a key is sent or the snapshot taken.
QUIET = 0.6
# A program that keeps writing is cut off after this long per step.
STEP_LIMIT = 10.0

TEXT = "".join(f"{n:3d}  The quick brown fox jumps over the lazy dog; line {n} of the sample text.\n"
               for n in range(1, 61))
NOTES = ("Shopping list\n\n- bread\n- milk\n- apples\n\n"
         "Call the plumber about the kitchen tap.\n")

# Lines longer than the screen, some of exactly 80 characters: a pager that
# chops them and an editor that wraps them softly both fill the last column
# and go on from the wrapped position.
def long_line(n, length):
    words = f"Line {n}: the quick brown fox jumps over the lazy dog and runs on past the margin "
    text = (words * (length // len(words) + 1))[:length]
    return text + "\n"


LONG = "".join(long_line(n, (80, 150, 40, 80, 200, 79, 81, 120)[n % 8]) for n in range(1, 31))
EDIT_LONG = "".join(long_line(n, (120, 30, 160, 79, 80, 10)[n % 6]) for n in range(1, 13))

# dialog runs without a shadow: on a colour terminal it draws one and moves
# the box a row up and a column left to make room, on a wy50 it does not.
#
# name: program (argv), files to make, keys (each sent once output is quiet),
# the package that provides the program (for the version in the note), and a
# line that says what the capture shows.
CAPTURES = {
    "less_page": {
        "argv": ["less", "sample.txt"],
        "files": {"sample.txt": TEXT},
        "keys": [b" ", b"k", b"k", b"k"],
        "package": "less",
        "what": "less on a 60-line file: one page forward (space), then three lines back (k)",
    },
    "nano_edit": {
        "argv": ["nano", "--ignorercfiles", "notes.txt"],
        "files": {"notes.txt": NOTES},
        "keys": [b"\x0e", b"\x0e", b"\x0e", b"- cheese\r"],
        "package": "nano",
        "what": "nano on a short file: cursor down three lines (Ctrl-N), a line typed and Enter",
    },
    "vim_edit": {
        "argv": ["vim", "-u", "NONE", "-i", "NONE", "-n", "-N", "notes.txt"],
        "files": {"notes.txt": NOTES},
        "keys": [b"jj", b"O", b"- cheese", b"\x1b", b"G", b"o", b"Thanks!", b"\x1b",
                 b"gg", b"x", b"jjjj", b"dd"],
        "package": "vim",
        "what": ("vim (no vimrc) on a short file: a line opened above line 3 and one below the last, Esc after "
                 "each; then the first character deleted (x) and the fifth line (dd)"),
    },
    "less_chop": {
        "argv": ["less", "-S", "long.txt"],
        "files": {"long.txt": LONG},
        "keys": [b"j", b"j", b" ", b"k", b"k"],
        "package": "less",
        "what": ("less -S (long lines chopped) on a file of lines of 40 to 200 characters, 80 among them: two "
                 "lines forward (j), a page (space), two lines back (k)"),
    },
    "nano_softwrap": {
        "argv": ["nano", "--ignorercfiles", "--softwrap", "--linenumbers", "long.txt"],
        "files": {"long.txt": EDIT_LONG},
        "keys": [b"\x0e", b"\x0e", b"more words ", b"\x0e", b"\x05", b"!", b"\x0e", b"\x0e", b"tail"],
        "package": "nano",
        "what": ("nano with soft wrapping and line numbers on lines of 10 to 160 characters: down twice (Ctrl-N), "
                 "words typed into a wrapped line, down, to the line's end (Ctrl-E), a character, down twice, "
                 "a word"),
    },
    "curses_wrap": {
        "argv": ["./wrap_moves"],
        "build": "wrap_moves.c",
        "files": {},
        "keys": [b" "] * 6,
        "package": "libncurses-dev",
        "what": ("tests/capture/wrap_moves.c (ncurses): six steps that each change a row's last column and put "
                 "the cursor near it (home, right, up and right, up, up from the last data row; the bottom-right "
                 "cell), a word written at the cursor after each"),
    },
    "dialog_yesno": {
        "argv": ["dialog", "--no-shadow", "--title", "Backup", "--yesno",
                 "Copy the project folder to the backup disk now?\n\nThis may take a few minutes.", "10", "50"],
        "files": {},
        "keys": [b"\t"],
        "package": "dialog",
        "what": "dialog --yesno in a 10x50 box, Tab pressed once (focus to No)",
    },
    "dialog_menu": {
        "argv": ["dialog", "--no-shadow", "--title", "Main menu", "--menu", "Choose an action:", "15", "50", "7",
                 "1", "Open a file", "2", "Save the file", "3", "Print", "4", "Settings",
                 "5", "Help", "6", "About", "7", "Quit"],
        "files": {},
        "keys": [b"\x0e", b"\x0e", b"\x0e"],
        "package": "dialog",
        # A list that scrolls shows arrows, which the wy50 entry lacks (^ and
        # v instead): the whole list fits.
        "what": "dialog --menu, 7 items, Ctrl-N three times (the fourth item chosen)",
    },
}


# The VT100 line-drawing set as tmux keeps it.
ACS_TO_UNICODE = dict(zip("jklmnqtuvwxa`~", "\u2518\u2510\u250c\u2514\u253c\u2500\u251c\u2524"
                                             "\u2534\u252c\u2502\u2592\u25c6\u00b7"))


def environment(home, term):
    return {"PATH": "/usr/bin:/bin", "HOME": home, "TERM": term, "LANG": "C", "LC_ALL": "C",
            "LINES": str(ROWS), "COLUMNS": str(COLS), "LESSHISTFILE": "-", "SHELL": "/bin/sh"}


def make_files(work, files):
    for name, text in files.items():
        with open(os.path.join(work, name), "w", encoding="ascii") as f:
            f.write(text)


def build_program(work, capture):
    """A capture's own program: its C source beside this script, compiled with
    ncurses into the work directory (run from there by a relative name)."""
    source = capture.get("build")
    if not source:
        return
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(work, os.path.splitext(source)[0])
    subprocess.run(["cc", "-O1", "-o", target, os.path.join(here, source), "-lncurses"], check=True)


def read_until_quiet(fd, sink):
    """Reads fd until no output for QUIET seconds (or STEP_LIMIT); False at end of file."""
    start = time.monotonic()
    while time.monotonic() - start < STEP_LIMIT:
        ready, _, _ = select.select([fd], [], [], QUIET)
        if not ready:
            return True
        try:
            data = os.read(fd, 4096)
        except OSError:
            return False
        if not data:
            return False
        sink.extend(data)
    return True


def run_on_pty(capture, work, home):
    """The program on a wy50 pseudo-terminal: the bytes it wrote up to the snapshot."""
    pid, fd = pty.fork()
    if pid == 0:
        try:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
            os.chdir(work)
            os.execvpe(capture["argv"][0], capture["argv"], environment(home, "wy50"))
        finally:
            os._exit(127)
    stream = bytearray()
    try:
        read_until_quiet(fd, stream)
        for key in capture["keys"]:
            os.write(fd, key)
            read_until_quiet(fd, stream)
    finally:
        # The snapshot is taken: the program is stopped, not asked to quit, so
        # that the stream ends with the screen the tmux side shows.
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(fd)
    return bytes(stream)


def tmux(sock, *args, capture_output=False):
    return subprocess.run(["tmux", "-S", sock, *args], check=True, capture_output=capture_output,
                          env={"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                               "HOME": os.path.dirname(sock)})


def run_in_tmux(capture, work, home, tmp):
    """The same program and keys in a detached tmux session: the lines it shows."""
    sock = os.path.join(tmp, "tmux.sock")
    conf = os.path.join(tmp, "tmux.conf")
    with open(conf, "w", encoding="ascii") as f:
        f.write("set -g status off\nset -g default-terminal screen\nset -g escape-time 0\n"
                "set -g remain-on-exit on\n")
    env = [f"{k}={v}" for k, v in environment(home, "screen").items()]
    tmux(sock, "-f", conf, "new-session", "-d", "-x", str(COLS), "-y", str(ROWS), "-c", work,
         "env", "-i", *env, *capture["argv"])
    try:
        size = tmux(sock, "display-message", "-p", "#{pane_width}x#{pane_height}",
                    capture_output=True).stdout.decode().strip()
        if size != f"{COLS}x{ROWS}":
            raise RuntimeError(f"tmux pane is {size}, not {COLS}x{ROWS}")
        time.sleep(2 * QUIET)
        for key in capture["keys"]:
            tmux(sock, "send-keys", "-H", *[f"{b:02x}" for b in key])
            time.sleep(2 * QUIET)
        text = tmux(sock, "capture-pane", "-p", "-e", capture_output=True).stdout.decode("utf-8")
    finally:
        tmux(sock, "kill-server")
    lines = [plain_line(line).rstrip() for line in text.split("\n")[:ROWS]]
    lines += [""] * (ROWS - len(lines))
    return "".join(line + "\n" for line in lines)


def plain_line(line):
    """A line of capture-pane -e without its escape sequences, line-drawing
    characters (shown between SO and SI) as the Unicode box characters."""
    out = []
    graphics = False
    i = 0
    while i < len(line):
        c = line[i]
        if c == "\x1b":
            # CSI ... final byte, or ESC and one byte.
            if i + 1 < len(line) and line[i + 1] == "[":
                i += 2
                while i < len(line) and not ("@" <= line[i] <= "~"):
                    i += 1
            else:
                i += 1
        elif c == "\x0e":
            graphics = True
        elif c == "\x0f":
            graphics = False
        else:
            out.append(ACS_TO_UNICODE.get(c, c) if graphics else c)
        i += 1
    return "".join(out)


def version_of(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True)
    return result.stdout.strip() or "unknown"


def describe_keys(keys):
    names = {b" ": "space", b"\t": "Tab", b"\r": "Enter", b"\x1b": "Esc"}
    out = []
    for key in keys:
        if key in names:
            out.append(names[key])
        elif len(key) == 1 and key[0] < 0x20:
            out.append(f"Ctrl-{chr(key[0] + 0x40)}")
        else:
            out.append(repr(key.decode("ascii")))
    return ", ".join(out)


def note(name, capture):
    tmux_version = subprocess.run(["tmux", "-V"], capture_output=True, text=True).stdout.strip()
    return (f"{name}: {capture['what']}.\n"
            f"program: {' '.join(capture['argv'])}\n"
            f"package: {capture['package']} {version_of(capture['package'])} (Debian)\n"
            f"keys, each sent once the output had paused: {describe_keys(capture['keys'])}\n"
            f"host bytes: TERM=wy50 (ncurses-term {version_of('ncurses-term')}), 80x24 pseudo-terminal, "
            f"LANG=C, empty HOME\n"
            f"screen: the same program and keys in {tmux_version} at 80x24, TERM=screen\n"
            f"made by tests/capture/capture.py\n")


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    outdir = sys.argv[1]
    names = sys.argv[2:] or list(CAPTURES)
    unknown = [n for n in names if n not in CAPTURES]
    if unknown:
        print(f"unknown capture: {' '.join(unknown)}", file=sys.stderr)
        return 2
    for tool in ("tmux", "infocmp"):
        if not shutil.which(tool):
            print(f"{tool} is needed", file=sys.stderr)
            return 1
    os.makedirs(outdir, exist_ok=True)
    for name in names:
        capture = CAPTURES[name]
        results = []
        for run in (run_on_pty, run_in_tmux):
            with tempfile.TemporaryDirectory() as tmp:
                work, home = os.path.join(tmp, "work"), os.path.join(tmp, "home")
                os.mkdir(work)
                os.mkdir(home)
                make_files(work, capture["files"])
                build_program(work, capture)
                results.append(run(capture, work, home) if run is run_on_pty else run(capture, work, home, tmp))
        stream, screen = results
        with open(os.path.join(outdir, name + ".bin"), "wb") as f:
            f.write(stream)
        with open(os.path.join(outdir, name + ".screen"), "w", encoding="utf-8") as f:
            f.write(screen)
        with open(os.path.join(outdir, name + ".txt"), "w", encoding="ascii") as f:
            f.write(note(name, capture))
        print(f"{name}: {len(stream)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
