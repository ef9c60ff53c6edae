#!/usr/bin/env python3
"""The file transfers of davorede-headless against scripted hosts on 127.0.0.1.

usage: run_transfer.py EXE

Upload over the line (ESC F U size SUB): the file that --choose-file names
goes to the host in blocks, and the host checks every byte it receives: the
blocks, the zero padding of the last one, SOH and STX, 0x01 and 0x02 sent as
0x00, STX alone when nothing is chosen or the size cannot be sent; bytes the
host sends while the terminal waits for "C" are swallowed.

FTP by script (ESC F C ...): a stand-in "FTP" program on the PATH copies the
script it is given (and its permissions) and its arguments; the script is
checked line by line, SCRFTP is gone afterwards, and a parameter holding a
line break writes no script and runs nothing.
Every host is bounded by timeouts and closed by this script.
"""
import os
import socket
import stat
import subprocess
import sys
import tempfile
import threading

SOH, STX, SUB = b"\x01", b"\x02", b"\x1a"


def check(name, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
    return ok


def read_exactly(conn, n):
    data = b""
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            break
        data += chunk
    return data


def read_login(conn):
    data = b""
    while not data.endswith(b"\r\n") and len(data) < 400:
        chunk = conn.recv(1)
        if not chunk:
            break
        data += chunk
    return data


def session(exe, handle, args, cwd, env=None):
    """Runs the headless terminal over the plain socket against a host that
    reads the login line and hands the connection to handle."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(10)
    result = {}

    def host():
        try:
            conn, _ = listener.accept()
        except OSError:
            return
        conn.settimeout(5)
        try:
            read_login(conn)
            result["host"] = handle(conn)
        except OSError as e:
            result["error"] = repr(e)
        conn.close()

    t = threading.Thread(target=host)
    t.start()
    r = subprocess.run([exe, "--connect", "127.0.0.1", "--method", "socket", "--port",
                        str(listener.getsockname()[1]), "--user", "u", "--seconds", "20", "--until-close",
                        "--rows", "1"] + args, capture_output=True, timeout=60, cwd=cwd, env=env)
    t.join(30)
    listener.close()
    return r, result


def expected_upload(data, size):
    """The bytes the host must receive for data in blocks of size, and the
    number of "C"s it sends."""
    clean = data.replace(SOH, b"\0").replace(STX, b"\0")
    if len(data) < size:
        return [clean + STX]
    blocks = len(data) // size + 1
    padded = clean + b"\0" * (blocks * size - len(clean))
    out = []
    for i in range(blocks):
        out.append(padded[i * size:(i + 1) * size] + (SOH if i < blocks - 1 else STX))
    return out


def upload_case(exe, tmp, name, data, size=b"100", choose=True):
    path = os.path.join(tmp, "upload.csv")
    with open(path, "wb") as f:
        f.write(data)
    want = expected_upload(data, int(size)) if choose and 1 <= int(size or b"0") <= 10000 else [STX]

    def host(conn):
        conn.sendall(b"\x1bFU" + size + SUB)
        got = []
        for i, piece in enumerate(want):
            if i > 0:
                conn.sendall(b"zz" + b"C")  # all but "C" is swallowed
            got.append(read_exactly(conn, len(piece)))
        conn.sendall(b"done")
        conn.settimeout(0.3)
        try:
            extra = conn.recv(100)
        except socket.timeout:
            extra = b""
        return got, extra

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


STAND_IN = """#!/bin/sh
# A stand-in FTP client: keeps its arguments, the script it is given and the
# script's permissions.
n=$(ls "$FTP_RECORD" | wc -l)
script=""
for a in "$@"; do
  case "$a" in -s:*) script="${a#-s:}";; esac
done
echo "$@" > "$FTP_RECORD/args.$n"
cp "$script" "$FTP_RECORD/script.$n"
stat -c %a "$script" > "$FTP_RECORD/mode.$n"
"""


def ftp_case(exe, name, request, expected, settings, shown="end"):
    with tempfile.TemporaryDirectory() as tmp:
        bindir = os.path.join(tmp, "bin")
        record = os.path.join(tmp, "record")
        work = os.path.join(tmp, "work")
        config = os.path.join(tmp, "config")
        for d in (bindir, record, work, config):
            os.mkdir(d)
        ftp = os.path.join(bindir, "FTP")
        with open(ftp, "w") as f:
            f.write(STAND_IN)
        os.chmod(ftp, 0o755)
        with open(os.path.join(config, "RIZIZU.INI"), "w") as f:
            f.write(settings)
        env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""), FTP_RECORD=record)

        def host(conn):
            conn.sendall(request + b"end")
            conn.settimeout(0.5)
            try:
                conn.recv(100)
            except socket.timeout:
                pass

        r, _ = session(exe, host, ["--config", config, "--allow", "FTP"], work, env)
        runs = sorted(f for f in os.listdir(record) if f.startswith("script."))
        ok = check(f"ftp {name}: the terminal goes on", r.stdout.decode("latin-1").startswith(shown),
                   repr(r.stdout))
        ok &= check(f"ftp {name}: SCRFTP is gone", not os.path.exists(os.path.join(work, "SCRFTP")))
        if expected is None:
            ok &= check(f"ftp {name}: no script, no run", runs == [], repr(runs))
            return ok, r
        if not check(f"ftp {name}: one run", runs == ["script.0"], repr(runs)):
            return False, r
        with open(os.path.join(record, "script.0"), "rb") as f:
            script = f.read()
        with open(os.path.join(record, "args.0")) as f:
            args = f.read().strip()
        with open(os.path.join(record, "mode.0")) as f:
            mode = f.read().strip()
        ok &= check(f"ftp {name}: the script", script == expected, repr(script))
        ok &= check(f"ftp {name}: the command line", args == "-s:SCRFTP", repr(args))
        ok &= check(f"ftp {name}: only the user can read it", mode == "600", mode)
        return ok, r


def shifted(text):
    return "".join(chr(ord(c) + 5) for c in text)


def ftp_cases(exe):
    ok = True
    settings = (f"[127.0.0.1]\nUser=alice\nPassword={shifted('s3cret')}\n"
                f"[files.example]\nUser=bob\nPassword={shifted('pw')}\n")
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
    good, r = ftp_case(exe, "no user for the server", b"\x1bFCa" + SUB + b"1nobody.example" + SUB + b"1", None,
                       settings)
    ok &= good
    ok &= check("ftp no user: the message", b"FTP Error: FTP - Invalid User" in r.stderr, repr(r.stderr))
    long_name = b"n" * 2500
    good, _ = ftp_case(exe, "a name past its field is cut", b"\x1bFC" + long_name + SUB + b"1" + SUB + b"1",
                       b"open 127.0.0.1\nalice\ns3cret\nbinary\nprompt\nmget " + b"n" * 1999 +
                       b"\nclose\nbye", settings)
    ok &= good
    return ok


def main():
    exe = os.path.abspath(sys.argv[1])
    ok = upload_cases(exe)
    ok &= ftp_cases(exe)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
