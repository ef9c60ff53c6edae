"""The screen a run of the headless terminal printed, and its comparison
with the screen expected."""


def screen_rows(stdout, rows, encoding="latin-1"):
    """The first rows lines the terminal printed, as text, padded with empty
    rows."""
    lines = stdout.decode(encoding).split("\n")[:rows]
    return lines + [""] * (rows - len(lines))


def first_difference(got, want, same=None, what="row", first=0):
    """"" when the two lists of lines are alike (same(g, w), or equal), else
    where they first differ: "row N: got ..., expected ...", rows counted
    from first."""
    same = same or (lambda g, w: g == w)
    for i, (g, w) in enumerate(zip(got, want)):
        if not same(g, w):
            return f"{what} {i + first}: got {g!r}, expected {w!r}"
    if len(got) != len(want):
        return f"got {len(got)} {what}s, expected {len(want)}"
    return ""


def host_bytes(stdout):
    """The bytes of the "host:" line that --replies prints."""
    for line in stdout.decode("latin-1").splitlines():
        if line.startswith("host:"):
            return bytes.fromhex(line[5:].replace(" ", ""))
    return b""
