"""A scripted host on 127.0.0.1 and the reads a host makes of what the
terminal sends.

Host(handle) listens on a free port and hands its one connection to
handle(conn), in a thread of its own; what handle returns is kept in
.result, a socket error in .error. Every accept and read is bounded by a
timeout, and stop() bounds the wait for the thread.
"""
import os
import socket
import threading

LOGIN_LIMIT = 400  # the longest login line a host reads


def listen(port=0, backlog=1, reuse=False):
    """A listening socket on 127.0.0.1 (port 0: a free one)."""
    listener = socket.socket()
    if reuse:
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(backlog)
    return listener


def write_whole(path, text):
    """Writes text into path whole (beside it first, then renamed), so that
    a test polling for the file, a port or a fingerprint, never reads half
    of it."""
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.rename(path + ".tmp", path)


class Host:
    def __init__(self, handle, accept_seconds=10, read_seconds=5):
        self.listener = listen()
        self.listener.settimeout(accept_seconds)
        self.port = self.listener.getsockname()[1]
        self.result = None
        self.error = None
        self._handle = handle
        self._read_seconds = read_seconds
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        try:
            conn, _ = self.listener.accept()
        except OSError:
            return
        conn.settimeout(self._read_seconds)
        try:
            self.result = self._handle(conn)
        except OSError as e:
            self.error = repr(e)
        finally:
            conn.close()

    def stop(self, seconds=30):
        self._thread.join(seconds)
        self.listener.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def read_line(conn, end=b"\r\n", limit=LOGIN_LIMIT):
    """The bytes up to and including end (a login line), one at a time so
    that nothing after it is taken; less at the close or at limit."""
    data = b""
    while not data.endswith(end) and len(data) < limit:
        chunk = conn.recv(1)
        if not chunk:
            break
        data += chunk
    return data


def read_exactly(conn, n):
    """n bytes, or fewer when the connection closes first."""
    data = b""
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            break
        data += chunk
    return data


def read_until(conn, marker, limit=1 << 20):
    """What arrives until marker is in it (None: never), the close, a socket
    error or the read timeout: all that came."""
    data = b""
    try:
        while (marker is None or marker not in data) and len(data) < limit:
            chunk = conn.recv(4096)
            if not chunk:
                break
            data += chunk
    except OSError:
        pass
    return data


def read_quiet(conn, seconds, limit=100):
    """What arrives before seconds pass with nothing, up to limit bytes:
    the answer, if any, to what the host just sent."""
    conn.settimeout(seconds)
    data = b""
    try:
        while len(data) < limit:
            chunk = conn.recv(limit - len(data))
            if not chunk:
                break
            data += chunk
    except socket.timeout:
        pass
    return data


def read_to_close(conn, limit=1 << 20):
    """All that arrives until the close, a socket error or the read timeout
    (a host that takes everything and answers nothing)."""
    return read_until(conn, None, limit)
