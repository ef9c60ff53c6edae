#!/usr/bin/python3
"""A real FTP server on 127.0.0.1 for the tests: pyftpdlib with one user.

usage: ftp_server.py ROOT USER PASSWORD

Serves ROOT to USER (all permissions) on a port the system picks, printed as
the first line of standard output. It runs until it is killed; the tests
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
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever(timeout=1, blocking=True)
