#!/usr/bin/env python3
"""The host-driven services of davorede-headless, as a user runs it.

usage: run_host_services.py EXE

Stand-in programs on the PATH (emexcel.exe, CHARTS.EXE, dispImage.exe, a
program for ESC F k, and the spreadsheet generator at the "Path" setting)
record the arguments they were started with and the exchange files they
found. An image name with ; & and | starts nothing else. ESC F E takes the
workbook from --choose-file, ESC F G names its file by --clock. Without
--allow NAME or --allow-all no program starts: each request is refused with
one line on standard error, also from a real host on 127.0.0.1; a CHARTS.EXE
planted in the working folder never runs, whatever PATH holds. The pole
display's text reaches a pseudo-terminal pair made by socat exactly; with no
setting or a missing port it is dropped without a message. --input-box answers
the host's input box with the text and CR.
With --profile unix every ESC F request is only the text of the status row
(terminfo wy50's status-line write): nothing is started, no file written,
nothing sent, and the output after it is drawn.
Every process is bounded by a timeout.
"""
import os
import select
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.checks import Checks  # noqa: E402
from hostlib.loopback import Host, read_line  # noqa: E402
from hostlib.process import run, stop, wait_until  # noqa: E402

ESC, SUB, EM = "\x1b", "\x1a", "\x19"

STANDIN = r"""#!/bin/sh
# Records how it was started and the exchange files it found, in one write.
out="$STANDIN_LOG.$$"
{
  printf 'program %s\n' "$(basename "$0")"
  for a in "$@"; do printf 'arg [%s]\n' "$a"; done
  for f in fmtexcel.txt emexcel.txt CHARTS.DAT; do
    [ -f "$f" ] && printf 'file %s [%s]\n' "$f" "$(cat "$f")"
  done
} >"$out"
cat "$out" >>"$STANDIN_LOG"
rm -f "$out"
[ "$(basename "$0")" = gen.sh ] && : >"$STANDIN_LOG.gen-done"
exit 0
"""

CHECKS = Checks()
check = CHECKS.check


class Workspace:
    def __init__(self, tmp):
        self.dir = os.path.join(tmp, "work")
        self.bin = os.path.join(tmp, "bin")
        self.config = os.path.join(tmp, "config")
        self.log = os.path.join(tmp, "runs.log")
        for d in (self.dir, self.bin, self.config):
            os.makedirs(d)
        for name in ("emexcel.exe", "CHARTS.EXE", "dispImage.exe", "standin", "gen.sh", "touch", "FTP"):
            path = os.path.join(self.bin, name)
            with open(path, "w") as f:
                f.write(STANDIN)
            os.chmod(path, 0o755)

    def settings(self, text):
        with open(os.path.join(self.config, "RIZIZU.INI"), "w") as f:
            f.write(text)

    def clear(self):
        # Each run starts in an empty directory: the files found are its own.
        for name in [self.log] + [os.path.join(self.dir, n) for n in os.listdir(self.dir)]:
            if os.path.isfile(name):
                os.remove(name)

    def env(self, path=None):
        return dict(os.environ, PATH=path if path is not None else self.bin + ":" + os.environ.get("PATH", ""),
                    STANDIN_LOG=self.log)

    def run(self, exe, stream, *args, path=None, plant=()):
        self.clear()
        for name in plant:  # stand-ins put into the working folder, as a host could by FTP
            target = os.path.join(self.dir, name)
            with open(target, "w") as f:
                f.write(STANDIN)
            os.chmod(target, 0o755)
        env = self.env(path)
        return run([exe, "--config", self.config, "--rows", "1", "--replies"] + list(args),
                   input=stream.encode("latin-1"), cwd=self.dir, env=env, timeout=30)

    def runs(self):
        if not os.path.exists(self.log):
            return ""
        with open(self.log) as f:
            return f.read()


def programs(exe, ws):
    ws.settings("")
    r = ws.run(exe, ESC + "Fkstandin alpha beta\r", "--allow-all")
    check("ESC F k starts the program with its words joined after one blank",
          r.returncode == 0 and ws.runs() == "program standin\narg [alphabeta]\n", ws.runs())

    r = ws.run(exe, ESC + "Fnone\ntwo\nthree" + SUB, "--allow-all")
    check("ESC F n: CHARTS.EXE finds CHARTS.DAT written and closed",
          ws.runs() == "program CHARTS.EXE\nfile CHARTS.DAT [one\ntwo\nthree]\n", ws.runs())

    name = "a;touch pwned&b|touch pwned2"
    r = ws.run(exe, ESC + "FI" + name + SUB, "--allow-all")
    check("ESC F I: the image path is the viewer's single argument, and nothing else runs",
          ws.runs() == "program dispImage.exe\narg [\\davorede\\images\\%s.jpg]\n" % name
          and not os.path.exists(os.path.join(ws.dir, "pwned")), ws.runs())

    r = ws.run(exe, ESC + "FEfmt" + EM + "X,Y,Z" + SUB + "d1\nd2" + SUB, "--allow-all")
    check("ESC F E with parameters: emexcel.exe gets X Y Z and finds both files",
          ws.runs() == "program emexcel.exe\narg [X]\narg [Y]\narg [Z]\n"
                       "file fmtexcel.txt [fmt]\nfile emexcel.txt [d1\nd2]\n", ws.runs())

    r = ws.run(exe, ESC + "FEAB" + SUB + "12" + SUB, "--choose-file", "/books/my sales.xls", "--allow-all")
    check("ESC F E with the workbook chosen (--choose-file), a path with a blank one argument",
          ws.runs() == "program emexcel.exe\narg [/books/my sales.xls]\narg [none]\narg [none]\narg [none]\n"
                       "file fmtexcel.txt [AB]\nfile emexcel.txt [12]\n", ws.runs())
    r = ws.run(exe, ESC + "FEAB" + SUB + "12" + SUB, "--allow-all")
    check("ESC F E with the choice cancelled: no path, three none",
          ws.runs().startswith("program emexcel.exe\narg [none]\narg [none]\narg [none]\nfile"), ws.runs())

    ws.settings("[Sheetmaker]\nPath=%s\n" % os.path.join(ws.bin, "gen.sh"))
    done = ws.log + ".gen-done"
    r = ws.run(exe, ESC + "FG0000002500" + "g" * 2500 + SUB, "--clock", "2026-05-07 09:05:03", "--allow-all")
    wait_until(lambda: os.path.exists(done), 10)  # the generator is not waited for: wait for it here
    data = os.path.join(ws.dir, "7090503.txt")
    check("ESC F G: the generator at the Path setting gets the time-named file",
          ws.runs() == "program gen.sh\narg [7090503.txt]\narg [none]\narg [none]\narg [none]\n"
          and os.path.exists(data) and os.path.getsize(data) == 2500, ws.runs())
    err = r.stderr.decode("latin-1")
    check("ESC F G: progress from 0 to 2 with a step at the 1st, 1001st and 2001st byte",
          err.count("progress: step") == 3 and "progress: range 0 to 2" in err, err)


def refusals(r):
    return [line for line in r.stderr.decode("latin-1").splitlines() if "refused" in line]


def consent(exe, ws):
    ws.settings("")
    r = ws.run(exe, ESC + "Fkstandin alpha\rZ")
    check("without --allow a program request is refused with one line naming it, and the terminal goes on",
          ws.runs() == "" and r.stdout.startswith(b"Z") and refusals(r) == [
              'davorede-headless: refused: host "" asked to start a program: "standin alpha" '
              '(--allow standin or --allow-all allows it)'], repr(refusals(r)))
    r = ws.run(exe, ESC + "Fkstandin \x1b[2Jx\rZ", "--host", "sh\x07op")
    check("the refusal writes the host's control bytes as \\xHH",
          refusals(r) == ['davorede-headless: refused: host "sh\\x07op" asked to start a program: '
                          '"standin \\x1B[2Jx" (--allow standin or --allow-all allows it)'], repr(refusals(r)))
    r = ws.run(exe, ESC + "Fkstandin alpha\r", "--host", "shop", "--allow", "other", "--allow", "STANDIN")
    check("--allow NAME (repeatable, without case) allows the program",
          ws.runs() == "program standin\narg [alpha]\n" and refusals(r) == [], ws.runs())
    r = ws.run(exe, ESC + "Fkstandin\talpha\tbeta\r", "--allow", "standin")
    check("a TAB separates ESC F k's words as a blank does", ws.runs() == "program standin\narg [alphabeta]\n",
          ws.runs())

    # The cmd and TAB attack: before, TABs in the name handed sh an argument list.
    attack = ESC + "Fksh\t-c\ttouch${IFS}pwned\rZ"
    r = ws.run(exe, attack)
    check("the sh -c TAB attack is refused without consent",
          not os.path.exists(os.path.join(ws.dir, "pwned")) and len(refusals(r)) == 1
          and '"sh -ctouch${IFS}pwned"' in refusals(r)[0], repr(refusals(r)))
    r = ws.run(exe, attack, "--allow", "sh")
    check("allowed, the attack's TABs no longer pass an argument list", not os.path.exists(os.path.join(ws.dir, "pwned")))

    services = [("the chart viewer", ESC + "Fndata" + SUB, "CHARTS.EXE"),
                ("the image viewer", ESC + "FIlogo" + SUB, "dispImage.exe"),
                ("the spreadsheet converter", ESC + "FEf" + EM + "X" + SUB + "d" + SUB, "emexcel.exe")]
    for what, stream, program in services:
        r = ws.run(exe, stream + "Z")
        check("%s is refused without consent" % what,
              ws.runs() == "" and r.stdout.startswith(b"Z") and len(refusals(r)) == 1
              and ("asked to start %s" % what) in refusals(r)[0] and ("--allow %s " % program) in refusals(r)[0],
              repr(refusals(r)))
        r = ws.run(exe, stream, "--allow", program.lower())
        check("%s runs with --allow %s" % (what, program.lower()), ws.runs().startswith("program " + program),
              ws.runs())
    ws.settings("[Sheetmaker]\nPath=%s\n" % os.path.join(ws.bin, "gen.sh"))
    r = ws.run(exe, ESC + "FG0000000000" + SUB + "Z", "--clock", "2026-05-07 09:05:03")
    check("the spreadsheet generator is refused without consent, the line naming its path",
          len(refusals(r)) == 1 and "--allow %s " % os.path.join(ws.bin, "gen.sh") in refusals(r)[0], repr(refusals(r)))
    done = ws.log + ".gen-done"
    r = ws.run(exe, ESC + "FG0000000000" + SUB, "--clock", "2026-05-07 09:05:03", "--allow", "GEN.SH")
    wait_until(lambda: os.path.exists(done), 10)  # not waited for by the terminal: bounded here
    check("--allow takes a path's file name: the generator runs with --allow GEN.SH",
          ws.runs().startswith("program gen.sh\n") and refusals(r) == [], ws.runs())
    ws.settings("")

    for what, path in (("PATH without the working folder", ws.bin + "-none"),
                       ("PATH with . and an empty entry", ".::" + os.environ.get("PATH", ""))):
        r = ws.run(exe, ESC + "Fndata" + SUB, "--allow-all", path=path, plant=["CHARTS.EXE"])
        check("a CHARTS.EXE planted in the working folder does not run (%s)" % what, ws.runs() == "", ws.runs())


def host_once(data):
    """A plain-socket host on 127.0.0.1 that reads the login line, sends
    data and closes."""
    def serve(conn):
        read_line(conn)
        conn.sendall(data)
        time.sleep(0.3)

    return Host(serve)


def consent_from_host(exe, ws):
    ws.settings("")
    for allow, ran in (([], False), (["--allow", "standin"], True)):
        ws.clear()
        with host_once((ESC + "Fkstandin\tfrom host\rZ").encode("latin-1")) as host:
            r = run([exe, "--config", ws.config, "--connect", "127.0.0.1", "--method", "socket", "--port",
                     str(host.port), "--user", "u", "--until-close", "--seconds", "20", "--rows", "1"] + allow,
                    cwd=ws.dir, env=ws.env())
        if ran:
            check("a real host's request runs with --allow", ws.runs() == "program standin\narg [fromhost]\n",
                  ws.runs())
        else:
            check("a real host's request is refused, naming the host",
                  ws.runs() == "" and r.stdout.startswith(b"Z") and len(refusals(r)) == 1
                  and 'host "127.0.0.1" asked to start a program: "standin fromhost"' in refusals(r)[0],
                  repr(r.stderr))


def open_pty_pair(tmp):
    log = open(os.path.join(tmp, "socat.log"), "w+")
    proc = subprocess.Popen(["timeout", "60", "socat", "-d", "-d", "pty,raw,echo=0", "pty,raw,echo=0"],
                            stdout=subprocess.DEVNULL, stderr=log)

    def ptys():
        log.seek(0)
        found = [line.split("PTY is ")[1].strip() for line in log if "PTY is " in line]
        return found if len(found) >= 2 else []

    return proc, wait_until(ptys, 10)


def read_available(fd, want, seconds=5):
    got = b""
    deadline = time.monotonic() + seconds
    while len(got) < want and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            got += os.read(fd, 4096)
    # Anything more that follows at once would be an extra byte.
    ready, _, _ = select.select([fd], [], [], 0.3)
    if ready:
        got += os.read(fd, 4096)
    return got


def pole(exe, ws, tmp):
    proc, ptys = open_pty_pair(tmp)
    try:
        if len(ptys) < 2:
            check("socat made a pseudo-terminal pair", False, "no PTY lines")
            return
        fd = os.open(ptys[1], os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            ws.settings("[DispPole]\nPort=%s\n" % ptys[0])
            r = ws.run(exe, ESC + "FpHELLO~" + ESC + "Fp\x1b[1;1H12.50~")
            got = read_available(fd, 14)
            check("the pole display's texts reach the port exactly, one after the other",
                  r.returncode == 0 and got == b"HELLO\x1b[1;1H12.50", repr(got))
        finally:
            os.close(fd)
    finally:
        stop(proc)
    for setting, what in (("", "no setting"), ("[DispPole]\nPort=%s\n" % os.path.join(tmp, "no-such-port"),
                                               "a missing port"),
                          ("[DispPole]\nPort=%s\n" % os.path.join(tmp, "socat.log"), "a file that is no port")):
        ws.settings(setting)
        r = ws.run(exe, ESC + "FpHELLO~Z")
        err = r.stderr.decode("latin-1")
        check("with %s the text is dropped without a message" % what,
              r.returncode == 0 and err == "pole display: HELLO\n" and r.stdout.startswith(b"Z"), err)


def input_box(exe, ws):
    ws.settings("")
    r = ws.run(exe, ESC + "FL10;5;3;abc" + SUB, "--input-box", "42 units")
    check("--input-box answers the box with the text and CR",
          b"host: 34 32 20 75 6e 69 74 73 0d\n" in r.stdout, r.stdout.decode("latin-1"))
    r = ws.run(exe, ESC + "FL10;5;3;abc" + SUB)
    check("without --input-box the box sends nothing", b"host:\n" in r.stdout, r.stdout.decode("latin-1"))
    r = ws.run(exe, "\x17")
    check("ETB answers 4.0 and CR", b"host: 34 2e 30 0d\n" in r.stdout, r.stdout.decode("latin-1"))


def unix_profile(exe, ws, tmp):
    """Every ESC F request of the host applications, each ended by CR as a
    status-line text is, then output: the Unix profile shows each as the
    status row's text and starts none."""
    ws.settings("[Sheetmaker]\nPath=%s\n[DispPole]\nPort=%s\n" % (os.path.join(ws.bin, "gen.sh"),
                                                                    os.path.join(tmp, "pole.out")))
    requests = [
        "Fkstandin alpha beta", "Fnone" + SUB, "FIa;touch pwned" + SUB, "FEfmt" + EM + "X,Y" + SUB + "d1" + SUB,
        "FG0000000005ggggg" + SUB, "FCdata.txt" + SUB + "1" + SUB + "1", "Fp" + "HELLO~", "F$spooled" + SUB,
        "FL10;5;3;abc" + SUB, "FP2323" + SUB, "FU100" + SUB, "FK1", "Fstandin", "FCargo.toml (~/src) - VIM",
    ]
    stream = "".join(ESC + r + "\r" for r in requests) + "after"
    files = ["pole.out", "print-1.bin", "work"]
    base = ws.run(exe, "", "--profile", "unix", "--rows", "25", "--printer", tmp, "--choose-file",
                  os.path.join(ws.bin, "standin"), "--input-box", "42", "--clock", "2026-05-07 09:05:03",
                  "--allow-all")
    base_files = sorted(os.listdir(ws.dir))
    # Every program allowed: in this profile no ESC F request may reach one.
    r = ws.run(exe, stream, "--profile", "unix", "--rows", "25", "--printer", tmp, "--choose-file",
               os.path.join(ws.bin, "standin"), "--input-box", "42", "--clock", "2026-05-07 09:05:03",
               "--allow-all")
    time.sleep(0.5)  # a generator started (wrongly) without a wait would have written by now
    rows = r.stdout.decode("latin-1").splitlines()
    check("unix profile: the output after the ESC F texts is drawn",
          r.returncode == 0 and rows[:1] == ["after"], repr(rows[:3]))
    check("unix profile: the last ESC F text is on the status row",
          len(rows) > 24 and rows[24] == "Cargo.toml (~/src) - VIM", repr(rows[24:]))
    check("unix profile: no ESC F request starts a program", ws.runs() == "", ws.runs())
    check("unix profile: no ESC F request writes a file",
          sorted(os.listdir(ws.dir)) == base_files and not os.path.exists(os.path.join(ws.dir, "pwned"))
          and sorted(f for f in os.listdir(tmp) if f in files) == ["work"], repr(sorted(os.listdir(ws.dir))))
    check("unix profile: nothing is sent to the host, no message, no pole text, box or progress",
          b"host:\n" in r.stdout and r.stderr == base.stderr, repr(r.stderr))
    r = ws.run(exe, ESC + "Fkstandin alpha beta\r", "--allow-all")
    check("the host applications' profile: the same ESC F k starts the program",
          ws.runs() == "program standin\narg [alphabeta]\n", ws.runs())


def main():
    exe = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        ws = Workspace(tmp)
        programs(exe, ws)
        consent(exe, ws)
        consent_from_host(exe, ws)
        pole(exe, ws, tmp)
        input_box(exe, ws)
        unix_profile(exe, ws, tmp)
    return CHECKS.finish()


if __name__ == "__main__":
    sys.exit(main())
