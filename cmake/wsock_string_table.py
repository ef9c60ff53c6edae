#!/usr/bin/env python3
"""Writes the resource script's string table of the Winsock error texts from
the table in src/comms/wsock_error_texts.cpp, so that the two never differ:
one STRINGTABLE entry per {code, "text"} line, the code as its identifier."""
import re
import sys


def main(source, out_path):
    entries = re.findall(r'\{\s*(\d+)\s*,\s*"((?:[^"\\]|\\.)*)"\s*\}', open(source, encoding="utf-8").read())
    if not entries:
        sys.exit("wsock_string_table: no texts found in " + source)
    lines = ["STRINGTABLE", "BEGIN"]
    for code, text in entries:
        lines.append('    %s, "%s"' % (code, text.replace('""', '""')))
    lines.append("END")
    with open(out_path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
