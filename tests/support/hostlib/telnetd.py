"""A real Telnet server on 127.0.0.1: Debian's inetutils-telnetd, started by
socat for each connection with a session program in place of a login."""
import os
import shutil
import subprocess
import time

from hostlib.process import free_port

TELNETD = "/usr/sbin/telnetd"


def available():
    """True when telnetd and socat are installed (scripts/setup installs them)."""
    return os.path.exists(TELNETD) and shutil.which("socat") is not None


def start(session, seconds=60):
    """Serves session (an executable) on a free port for at most seconds;
    the socat process and the port. End it with hostlib.process.stop."""
    port = free_port()
    server = subprocess.Popen(
        ["timeout", str(seconds), "socat", f"TCP-LISTEN:{port},bind=127.0.0.1,reuseaddr,fork",
         f"EXEC:{TELNETD} -h -E {session},nofork"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)  # socat's listener is up well within this
    return server, port
