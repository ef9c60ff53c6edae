#!/usr/bin/python3
"""A real FTP server on 127.0.0.1 for the tests: pyftpdlib with one user.

usage: ftp_server.py ROOT USER PASSWORD [--stall]

Serves ROOT to USER (all permissions) on a port the system picks, printed as
the first line of standard output. With --stall it is a server that stops
answering in the middle of a transfer: RETR and STOR are taken and never
answered (the client waits until pyftpdlib's idle timeout, 300 s). It runs until it is killed; the tests
start it under a timeout. Run it with /usr/bin/python3, which sees Debian's
python3-pyftpdlib.
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()
authorizer.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm="elradfmw")
FTPHandler.authorizer = authorizer
FTPHandler.passive_ports = None


class StallingHandler(FTPHandler):
    def ftp_RETR(self, file):
        pass

    def ftp_STOR(self, file, mode="w"):
        pass


handler = StallingHandler if "--stall" in sys.argv[4:] else FTPHandler
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever(timeout=1, blocking=True)
