"""A program under test and the count of the checks made of it, for the
runners that do both: runner.run(args, stdin) and runner.check(name, ok)."""
from hostlib.checks import Checks
from hostlib.process import Program


class Runner(Program, Checks):
    def __init__(self, exe, prefix=()):
        Program.__init__(self, exe, prefix)
        Checks.__init__(self)
