#!/usr/bin/python3
"""A stand-in for the terminal's FTP client (ftp.exe, which needs WinINet and
runs only under Windows) for the native tests: it reads the terminal's
script on its standard input as ftp.exe does, keeps its arguments and that
input under $FTP_RECORD (args.N, input.N) when that is set, and, unless
$FTP_RECORD_ONLY is set, carries the script out against the server with
ftplib. Like ftp.exe it exits 1 when any command failed, with the first
failure's line on standard error as "ftp: ...", and ends its standard error
with one "ftp-done: get|put FILES BYTES NAME" line for each direction that
moved a file.
"""
import ftplib
import os
import sys

record = os.environ.get("FTP_RECORD")
script = sys.stdin.buffer.read()
if record:
    n = len([f for f in os.listdir(record) if f.startswith("args.")])
    with open(os.path.join(record, f"args.{n}"), "w") as f:
        f.write(" ".join(sys.argv[1:]))
    with open(os.path.join(record, f"input.{n}"), "wb") as f:
        f.write(script)
if os.environ.get("FTP_RECORD_ONLY"):
    sys.exit(0)

lines = script.decode("latin-1").split("\n")
failures = []
moved = {"get": [0, 0, ""], "put": [0, 0, ""]}


def count(way, name, size):
    moved[way][0] += 1
    moved[way][1] += size
    moved[way][2] = name

ftp = None
binary = False
i = 0
while i < len(lines):
    words = lines[i].split()
    i += 1
    if not words:
        continue
    verb, args = words[0].lower(), words[1:]
    try:
        if verb == "open":
            user, password = lines[i], lines[i + 1]
            i += 2
            ftp = ftplib.FTP(timeout=30)
            ftp.connect(args[0], int(args[1]) if len(args) > 1 else 21)
            try:
                ftp.login(user, password)
            except ftplib.all_errors as e:
                ftp = None
                failures.append(f"Login failed: {e}")
        elif verb in ("binary", "ascii"):
            binary = verb == "binary"
        elif verb in ("prompt", "passive", "close", "bye"):
            pass
        elif ftp is None:
            failures.append("Not connected.")
        elif verb == "cd":
            ftp.cwd(args[0])
        elif verb == "mget":
            for name in ftp.nlst(args[0]):
                local = os.path.basename(name)
                with open(local, "wb") as f:
                    ftp.retrbinary("RETR " + name, f.write)
                count("get", local, os.path.getsize(local))
        elif verb == "mput":
            for name in args:
                with open(name, "rb") as f:
                    ftp.storbinary("STOR " + name, f)
                count("put", name, os.path.getsize(name))
    except (ftplib.all_errors + (IndexError,)) as e:
        failures.append(f"{verb} {' '.join(args)}: {e}")
        if isinstance(e, (EOFError, ConnectionError)):
            ftp = None
if failures:
    sys.stderr.write(f"ftp: {failures[0]}\n")
for way, (files, size, name) in moved.items():
    if files:
        sys.stderr.write(f"ftp-done: {way} {files} {size} {name}\n")
sys.exit(1 if failures else 0)
