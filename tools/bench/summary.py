#!/usr/bin/env python3
"""Summarises davorede_bench JSON outputs (one per round): for every stream,
the best and the median throughput of the screen buffer, of the plainest
table-driven terminal and of memcpy over all repetitions of all rounds."""
import collections
import json
import statistics
import sys

STREAMS = [
    ("Scrolling", "scrolling text", 400),
    ("CursorUpdates", "cursor-addressed updates", 250),
    ("ShortLines", "short lines", 150),
    ("Attributes", "attribute-heavy", 40),
    ("Fields", "forms, 11 fields a row", 40),
    ("FieldUpdates", "fields rewritten in place", 40),
]


def main(paths):
    rates = collections.defaultdict(list)
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") == "iteration":
                    name = b["run_name"].split("/", 1)[1]
                    rates[name].append(b["bytes_per_second"] / 1e6)

    def fig(name):
        v = rates.get(name)
        if not v:
            return None
        return max(v), statistics.median(v)

    print("| stream | best MB/s | median MB/s | plainest terminal best / median | "
          "memcpy best | best / memcpy | target | met by best |")
    print("|---|---|---|---|---|---|---|---|")
    for key, label, target in STREAMS:
        ours, plain, copy = fig(key + "_ScreenBuffer"), fig(key + "_PlainTable"), fig(key + "_Memcpy")
        if not ours:
            continue
        plain_text = f"{plain[0]:.0f} / {plain[1]:.0f}" if plain else "-"
        copy_text = f"{copy[0] / 1000:.1f} GB/s" if copy else "-"
        ratio = f"1 : {copy[0] / ours[0]:.0f}" if copy else "-"
        print(f"| {label} | {ours[0]:.0f} | {ours[1]:.0f} | {plain_text} | {copy_text} | {ratio} | "
              f"{target} MB/s | {'yes' if ours[0] >= target else 'no'} |")
    runs = len(rates.get("Scrolling_ScreenBuffer", []))
    print(f"\n{runs} repetitions of every case.")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: summary.py ROUND.json...")
    main(sys.argv[1:])
