#!/usr/bin/python3
"""A real FTP server on 127.0.0.1 for the tests: pyftpdlib with one user.

usage: ftp_server.py ROOT USER PASSWORD [--stall | --faults]

Serves ROOT to USER (all permissions) on a port the system picks, printed as
the first line of standard output. With --stall it is a server that stops
answering in the middle of a transfer: RETR and STOR are taken and never
answered (the client waits until pyftpdlib's idle timeout, 300 s). It runs until it is killed; the tests
start it under a timeout. Run it with /usr/bin/python3, which sees Debian's
python3-pyftpdlib.

With --faults it is a server that fails on purpose, by the file's name
(each session in a thread of its own, so one that stalls holds no other):
  RETR dies.bin   the server drops the connection without an answer
  RETR stall.bin  the server says 150 and then stalls until the file
                  ROOT/release exists (at most 120 s), then drops the
                  connection; ROOT/stalled is made while it stalls
  STOR full.bin   "552 Quota exceeded: the disk is full."
"""
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer, ThreadedFTPServer

root, user, password = sys.argv[1:4]
faults = "--faults" in sys.argv[4:]


class FaultyHandler(FTPHandler):
    def ftp_RETR(self, file):
        name = os.path.basename(file)
        if name == "dies.bin":
            self.close()
            return
        if name == "stall.bin":
            self.respond("150 File status okay. About to open data connection.")
            open(os.path.join(root, "stalled"), "w").close()
            for _ in range(1200):
                if os.path.exists(os.path.join(root, "release")):
                    break
                time.sleep(0.1)
            self.close()
            return
        return super().ftp_RETR(file)

    def ftp_STOR(self, file, mode="w"):
        if os.path.basename(file) == "full.bin":
            self.respond("552 Quota exceeded: the disk is full.")
            return
        return super().ftp_STOR(file, mode)


logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()


class StallingHandler(FTPHandler):
    def ftp_RETR(self, file):
        pass

    def ftp_STOR(self, file, mode="w"):
        pass


authorizer.add_user(user, password, root, perm="elradfmw")
stall = "--stall" in sys.argv[4:]
handler = FaultyHandler if faults else StallingHandler if stall else FTPHandler
handler.authorizer = authorizer
handler.passive_ports = None
server = (ThreadedFTPServer if faults else FTPServer)(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever(timeout=1, blocking=True)
