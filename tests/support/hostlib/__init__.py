"""The tests' own host library: what the Python runners and hosts share.

checks    the count of a runner's checks and its closing line
process   the program under test and other processes, with bounded waits
runner    the two together: a program and the checks made of it
loopback  a scripted host on 127.0.0.1 and the reads a host makes
screens   the screen a run printed and its comparison with the expected one
telnetd   a real Telnet server on 127.0.0.1
upload    the bytes an upload over the line must bring

A runner puts tests/support on sys.path and imports what it needs:
"from hostlib.checks import Checks".
"""
