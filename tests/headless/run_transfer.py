#!/usr/bin/env python3
"""The file transfers of davorede-headless against scripted hosts on 127.0.0.1.

usage: run_transfer.py EXE

Upload over the line (ESC F U size SUB): the file that --choose-file names
goes to the host in blocks, and the host checks every byte it receives: the
blocks, the zero padding of the last one, SOH and STX, 0x01 and 0x02 sent as
0x00, STX alone when nothing is chosen or the size cannot be sent; bytes the
host sends while the terminal waits for "C" are swallowed.

FTP by script (ESC F C ...): a stand-in "FTP" client on the PATH
(ftp_standin.py) keeps the script it is given on its standard input and its
arguments; the script is checked line by line, no file is written in the
working folder, and a parameter holding a line break, a local name that is
no plain file of the working folder, and a server with no FTP account run
nothing. Then the stand-in carries the scripts out against a real FTP server
on 127.0.0.1 (tests/wine/ftp_server.py, failing on purpose by file name): a
fetch, a refused login and a full disk with the server's reply in the
message, and a stalled transfer during which no file of the working or the
temporary folder holds the password.
Every host is bounded by timeouts and closed by this script.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from hostlib.checks import Checks  # noqa: E402
from hostlib.loopback import Host, read_exactly, read_line, read_quiet  # noqa: E402
from hostlib.process import run, wait_until  # noqa: E402
from hostlib.upload import STX, upload_blocks  # noqa: E402

SUB = b"\x1a"
CHECKS = Checks()
check = CHECKS.check


def session(exe, handle, args, cwd, env=None):
    """Runs the headless terminal over the plain socket against a host that
    reads the login line and hands the connection to handle."""
    def host(conn):
        read_line(conn)
        return handle(conn)

    with Host(host) as h:
        r = run([exe, "--connect", "127.0.0.1", "--method", "socket", "--port", str(h.port), "--user", "u",
                 "--seconds", "20", "--until-close", "--rows", "1"] + args, cwd=cwd, env=env)
    result = {"host": h.result} if h.result is not None else {}
    if h.error:
        result["error"] = h.error
    return r, result


def upload_case(exe, tmp, name, data, size=b"100", choose=True):
    path = os.path.join(tmp, "upload.csv")
    with open(path, "wb") as f:
        f.write(data)
    want = upload_blocks(data, int(size)) if choose and 1 <= int(size or b"0") <= 10000 else [STX]

    def host(conn):
        conn.sendall(b"\x1bFU" + size + SUB)
        got = []
        for i, piece in enumerate(want):
            if i > 0:
                conn.sendall(b"zz" + b"C")  # all but "C" is swallowed
            got.append(read_exactly(conn, len(piece)))
        conn.sendall(b"done")
        return got, read_quiet(conn, 0.3)

    args = ["--choose-file", path] if choose else []
    r, result = session(exe, host, args, tmp)
    got, extra = result.get("host", ([], b""))
    ok = check(f"upload {name}: every byte the host expects", got == want,
               f"got {[len(g) for g in got]} bytes, want {[len(w) for w in want]}; {result.get('error', '')}")
    ok &= check(f"upload {name}: nothing more", extra == b"", repr(extra))
    screen = r.stdout.decode("latin-1")
    ok &= check(f"upload {name}: the host's bytes after it are shown, those while waiting are not",
                screen.startswith("done"), repr(screen))
    return ok


def upload_cases(exe):
    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        pattern = bytes((i * 7 + 3) % 256 for i in range(250))
        ok &= upload_case(exe, tmp, "250 bytes", pattern)
        ok &= upload_case(exe, tmp, "200 bytes", pattern[:200])
        ok &= upload_case(exe, tmp, "50 bytes", pattern[:50])
        ok &= upload_case(exe, tmp, "empty file", b"")
        ok &= upload_case(exe, tmp, "SOH and STX in the file", b"a\x01b\x02c" * 30)
        ok &= upload_case(exe, tmp, "nothing chosen", pattern, choose=False)
        ok &= upload_case(exe, tmp, "block size 0", pattern, size=b"")
        ok &= upload_case(exe, tmp, "block size 10001", pattern, size=b"10001")
        ok &= upload_case(exe, tmp, "block size 10000", bytes(25000), size=b"10000")
    return ok


HERE = os.path.dirname(os.path.abspath(__file__))
FTP_SERVER = os.path.join(HERE, "..", "wine", "ftp_server.py")


def ftp_dirs(tmp, settings):
    """bin (the stand-in client as "FTP"), record, work, config, temp."""
    dirs = {d: os.path.join(tmp, d) for d in ("bin", "record", "work", "config", "temp")}
    for d in dirs.values():
        os.mkdir(d)
    os.symlink(os.path.join(HERE, "ftp_standin.py"), os.path.join(dirs["bin"], "FTP"))
    with open(os.path.join(dirs["config"], "RIZIZU.INI"), "w") as f:
        f.write(settings)
    return dirs


def ftp_env(dirs, record_only):
    env = dict(os.environ, PATH=dirs["bin"] + os.pathsep + os.environ.get("PATH", ""), FTP_RECORD=dirs["record"],
               TMPDIR=dirs["temp"])
    if record_only:
        env["FTP_RECORD_ONLY"] = "1"
    return env


def ftp_session(exe, dirs, request, record_only=True, during=None):
    """The host sends request, then "end" once the terminal answers again;
    during(), when given, runs while the host waits for the client."""
    def host(conn):
        conn.sendall(request)
        if during:
            during()
        conn.sendall(b"end")
        read_quiet(conn, 1.0)

    r, _ = session(exe, host, ["--config", dirs["config"], "--allow", "FTP"], dirs["work"],
                   ftp_env(dirs, record_only))
    runs = sorted(f for f in os.listdir(dirs["record"]) if f.startswith("input."))
    return r, runs


def ftp_case(exe, name, request, expected, settings, shown="end"):
    """The script the client gets on its standard input for request (None:
    no client runs)."""
    with tempfile.TemporaryDirectory() as tmp:
        dirs = ftp_dirs(tmp, settings)
        r, runs = ftp_session(exe, dirs, request)
        ok = check(f"ftp {name}: the terminal goes on", r.stdout.decode("latin-1").startswith(shown),
                   repr(r.stdout))
        left = [f for f in os.listdir(dirs["work"]) if f != "SCRLINES.SRC"]
        ok &= check(f"ftp {name}: no file in the working folder but the screen lines", left == [], repr(left))
        if expected is None:
            ok &= check(f"ftp {name}: no run", runs == [], repr(runs))
            return ok, r
        if not check(f"ftp {name}: one run", runs == ["input.0"], repr(runs)):
            return False, r
        with open(os.path.join(dirs["record"], "input.0"), "rb") as f:
            script = f.read()
        with open(os.path.join(dirs["record"], "args.0")) as f:
            args = f.read().strip()
        ok &= check(f"ftp {name}: the script on standard input", script == expected, repr(script))
        ok &= check(f"ftp {name}: the command line", args == "", repr(args))
        return ok, r


def shifted(text):
    return "".join(chr(ord(c) + 5) for c in text)


def ftp_cases(exe):
    ok = True
    settings = (f"[127.0.0.1]\nUser=alice\nPassword={shifted('s3cret')}\n"
                f"[files.example]\nUser=bob\nPassword={shifted('pw')}\n"
                f"[Tcp]\nUser=socketuser\n")
    fetch = b"\x1bFCdata.txt" + SUB + b"1" + SUB + b"1"
    good, _ = ftp_case(exe, "fetch from the connected host", fetch,
                       b"open 127.0.0.1\nalice\ns3cret\nbinary\nprompt\nmget data.txt\nclose\nbye", settings)
    ok &= good
    send = b"\x1bFCout.csv" + SUB + b"0files.example" + SUB + b"0/in" + SUB
    good, _ = ftp_case(exe, "send to a named server", send,
                       b"open files.example\nbob\npw\nascii\nprompt\ncd /in\nmput out.csv\nclose\nbye", settings)
    ok &= good
    other = b"\x1bFCa.txt" + SUB + b"xfiles.example" + SUB + b"y"
    good, _ = ftp_case(exe, "other mode and direction bytes", other,
                       b"open files.example\nbob\npw\nbinary\nprompt\nmget a.txt\nclose\nbye", settings)
    ok &= good
    # A line break ends the request unfinished: the bytes after it are shown,
    # the SUBs among them clear the screen.
    for what, request, shown in [("a line break in the name", b"\x1bFCa\rquit" + SUB + b"1" + SUB + b"1", "1end"),
                                 ("a line break in the server",
                                  b"\x1bFCa" + SUB + b"1files\n.example" + SUB + b"1", "1end"),
                                 ("a line break in the directory",
                                  b"\x1bFCa" + SUB + b"1files.example" + SUB + b"0/in\ndele x" + SUB, "end")]:
        good, _ = ftp_case(exe, what, request, None, settings, shown)
        ok &= good
    for server in (b"nobody.example", b"Tcp"):
        good, r = ftp_case(exe, f"no account for {server.decode()}",
                           b"\x1bFCa" + SUB + b"1" + server + SUB + b"1", None, settings)
        ok &= good
        ok &= check(f"ftp no account for {server.decode()}: the message",
                    b"FTP Error: FTP - Invalid User" in r.stderr, repr(r.stderr))
    for local in (b"C:\\secret\\*.txt", b"..\\x", b"\\\\host\\share\\x", b"COM1", b"NUL.txt"):
        good, r = ftp_case(exe, f"send of {local.decode()}",
                           b"\x1bFC" + local + SUB + b"1files.example" + SUB + b"0/in" + SUB, None, settings)
        ok &= good
        ok &= check(f"ftp send of {local.decode()}: refused with a message",
                    b"FTP Error: FTP transfer refused: " in r.stderr, repr(r.stderr))
    good, r = ftp_case(exe, "fetch of SCRLINES.SRC", b"\x1bFCSCRLINES.SRC" + SUB + b"1files.example" + SUB + b"1",
                       None, settings)
    ok &= good
    long_name = b"n" * 2500
    good, _ = ftp_case(exe, "a name past its field is cut", b"\x1bFC" + long_name + SUB + b"1" + SUB + b"1",
                       b"open 127.0.0.1\nalice\ns3cret\nbinary\nprompt\nmget " + b"n" * 1999 +
                       b"\nclose\nbye", settings)
    ok &= good
    good, _ = ftp_case(exe, "a send refused for its directory, then a fetch",
                       b"\x1bFCout.csv" + SUB + b"0files.example" + SUB + b"0/in\rdele x" + SUB + fetch,
                       b"open 127.0.0.1\nalice\ns3cret\nbinary\nprompt\nmget data.txt\nclose\nbye", settings)
    ok &= good
    return ok


def start_server(root, faults=True):
    args = ["/usr/bin/python3", FTP_SERVER, root, "alice", "s3cret"] + (["--faults"] if faults else [])
    server = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    port = server.stdout.readline().decode().strip()
    return server, port


def search(folders, secret):
    """The files under folders that hold secret."""
    found = []
    for folder in folders:
        for base, _, files in os.walk(folder):
            for name in files:
                try:
                    with open(os.path.join(base, name), "rb") as f:
                        if secret in f.read():
                            found.append(os.path.join(base, name))
                except OSError:
                    pass
    return found


def real_server_cases(exe):
    """The transfers against a real FTP server on 127.0.0.1 that fails on
    purpose where asked, through the stand-in client."""
    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "root")
        os.mkdir(root)
        with open(os.path.join(root, "data.txt"), "wb") as f:
            f.write(b"the server's data\n" * 100)
        for name in ("stall.bin", "dies.bin"):
            with open(os.path.join(root, name), "wb") as f:
                f.write(b"y" * 1000)
        server, port = start_server(root)
        try:
            good = f"[127.0.0.1 {port}]\nUser=alice\nPassword={shifted('s3cret')}\n"
            bad = f"[127.0.0.1 {port}]\nUser=alice\nPassword={shifted('wrong')}\n"
            fetch = lambda name: b"\x1bFC" + name + SUB + b"1127.0.0.1 " + port.encode() + SUB + b"1"

            with tempfile.TemporaryDirectory() as t:
                dirs = ftp_dirs(t, good)
                r, _ = ftp_session(exe, dirs, fetch(b"data.txt"), record_only=False)
                got = open(os.path.join(dirs["work"], "data.txt"), "rb").read() \
                    if os.path.exists(os.path.join(dirs["work"], "data.txt")) else b""
                ok &= check("real server: the fetch brings the file, no message",
                            got == b"the server's data\n" * 100 and b"FTP Error" not in r.stderr, repr(r.stderr))

            with tempfile.TemporaryDirectory() as t:
                dirs = ftp_dirs(t, bad)
                r, _ = ftp_session(exe, dirs, fetch(b"data.txt"), record_only=False)
                ok &= check("real server: a refused login shows its message with the server's reply",
                            b"FTP Error: FTP transfer failed: Login failed: 530 " in r.stderr, repr(r.stderr))
                ok &= check("real server: the terminal goes on after the refused login",
                            r.stdout.decode("latin-1").startswith("end"), repr(r.stdout))

            with tempfile.TemporaryDirectory() as t:
                dirs = ftp_dirs(t, good)
                with open(os.path.join(dirs["work"], "full.bin"), "wb") as f:
                    f.write(b"x" * 100)
                send = b"\x1bFCfull.bin" + SUB + b"1127.0.0.1 " + port.encode() + SUB + b"0/" + SUB
                r, _ = ftp_session(exe, dirs, send, record_only=False)
                ok &= check("real server: a full disk shows the server's reply",
                            b"FTP Error: FTP transfer failed: mput full.bin: 552 Quota exceeded" in r.stderr,
                            repr(r.stderr))

            with tempfile.TemporaryDirectory() as t:
                dirs = ftp_dirs(t, good)
                found = {}

                def during():
                    found["stalled"] = wait_until(lambda: os.path.exists(os.path.join(root, "stalled")), 10)
                    found["files"] = search([dirs["work"], dirs["temp"]], b"s3cret")
                    open(os.path.join(root, "release"), "w").close()

                r, _ = ftp_session(exe, dirs, fetch(b"stall.bin"), record_only=False, during=during)
                ok &= check("real server: the transfer stalled", found.get("stalled"), repr(found))
                ok &= check("real server: during the stalled transfer no file of the working or temporary "
                            "folder holds the password", found.get("files") == [], repr(found.get("files")))
                ok &= check("real server: the server gone shows a message",
                            b"FTP Error: FTP transfer failed: " in r.stderr, repr(r.stderr))
        finally:
            server.kill()
            server.wait(timeout=10)
    return ok


def main():
    exe = os.path.abspath(sys.argv[1])
    upload_cases(exe)
    ftp_cases(exe)
    real_server_cases(exe)
    return CHECKS.finish()


if __name__ == "__main__":
    sys.exit(main())
