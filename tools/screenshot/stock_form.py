#!/usr/bin/env python3
"""Writes a Wyse 50 host application's stock enquiry form to stdout.

The form is a hardware merchant's, as the README's screenshot shows it:
reverse-video headings, data fields with the underline attribute, protected
labels, a dim message line, a line-drawn box and the function-key labels.

    stock_form.py > form.bin
"""
import sys

ESC = b"\x1b"
H, V, TL, TR, BL, BR = b"\xc4", b"\xb3", b"\xda", b"\xbf", b"\xc0", b"\xd9"  # code page 437 lines


def at(row, col):
    return ESC + b"=" + bytes([0x20 + row, 0x20 + col])


def field(row, col, code, text):
    """text at row, col with the attribute code from its first cell, and the
    plain attribute again after it."""
    out = at(row, col) + text + at(row, col) + ESC + b"G" + code
    end = col + len(text)
    if end < 80:
        return out + at(row, end) + ESC + b"G0"
    # A field runs on to the next mark, on the following rows too.
    return out + (at(row + 1, 0) + ESC + b"G0" if row < 23 else b"")


def label(row, col, text):
    """A protected label: written with write-protect on."""
    return at(row, col) + ESC + b")" + text + ESC + b"("


def bar(row, text):
    return field(row, 0, b"4", text.ljust(80)[:80])


def form():
    out = [ESC + b"*", ESC + b"`2"]
    out.append(bar(0, b" STK210  NORTHGATE HARDWARE LTD              STOCK ENQUIRY       14/03/25 09:41"))

    for row, items in (
        (2, ((2, b"Item code", 14, b"40-1187   "), (27, b"Description", 41, b"HINGE BUTT 100MM SATIN CHROME "))),
        (3, ((2, b"Supplier", 14, b"ASSAT 0457"), (27, b"Unit", 41, b"PAIR  "), (50, b"Pack", 58, b"10   "))),
        (4, ((2, b"Sell price", 14, b"     12.95"), (27, b"Cost", 41, b"  6.10"), (50, b"VAT", 58, b"S 20%"))),
    ):
        for lcol, text, fcol, value in items:
            out.append(label(row, lcol, text.ljust(fcol - lcol - 2) + b":"))
            out.append(field(row, fcol, b"8", value))

    out.append(bar(6, b"  %-20s %7s %10s %9s  %-8s %s" % (b"Branch", b"On hand", b"Allocated", b"On order",
                                                          b"Due", b"Bin")))
    branches = (
        (b"01 CITY CENTRE", 42, 6, 20, b"21/03/25", b"A14-03"),
        (b"02 RIVERSIDE", 17, 0, 0, b"", b"B02-11"),
        (b"04 NORTHGATE", 8, 3, 50, b"18/03/25", b"C07-01"),
        (b"07 WESTFIELD PARK", 65, 12, 0, b"", b"A01-09"),
        (b"09 HARBOUR ROAD", 0, 0, 24, b"25/03/25", b"D11-04"),
    )
    for i, (name, hand, alloc, order, due, bin_) in enumerate(branches):
        line = b"  %-20s %7d %10d %9d  %-8s %s" % (name, hand, alloc, order, due, bin_)
        out.append(at(7 + i, 0) + line)
    out.append(field(9, 0, b"t", b"  04 NORTHGATE".ljust(23)))  # this branch, dim reverse
    out.append(at(12, 2) + H * 76)
    out.append(at(13, 2) + b"%-20s %7d %10d %9d" % (b"All branches", 132, 21, 94))

    top, bottom, left, right = 15, 21, 2, 77
    title = b" Last movements "
    out.append(at(top, left) + TL + H + title + H * (right - left - 2 - len(title)) + TR)
    moves = (
        b"12/03/25  GRN   PO 88123   +50  NORTHGATE      received, 2 cartons",
        b"11/03/25  SALE  INV 604417  -4  CITY CENTRE    counter sale",
        b"11/03/25  TRF   T 2291      -6  RIVERSIDE      to City Centre",
        b"08/03/25  ADJ   STOCKTAKE   -1  WESTFIELD PARK damaged",
        b"07/03/25  SALE  INV 603950 -12  NORTHGATE      account 10344",
    )
    for i in range(top + 1, bottom):
        text = moves[i - top - 1] if i - top - 1 < len(moves) else b""
        out.append(at(i, left) + V + b" " + text.ljust(right - left - 2)[: right - left - 2] + V)
    out.append(at(bottom, left) + BL + H * (right - left - 1) + BR)

    out.append(field(23, 0, b"p", b"  Item found.  Enter another item code, or choose a function key.".ljust(80)))
    keys = (b"Find", b"Orders", b"Moves", b"Alloc", b"Prices", b"Supplr", b"Print", b"Exit")
    for i, name in enumerate(keys):  # the labels of F1..F8
        out.append(ESC + b"z" + bytes([0x30 + i]) + name + b"\r")
    out.append(ESC + b"&" + at(2, 14))  # protect mode: the cursor waits in the item code field
    return b"".join(out)


if __name__ == "__main__":
    sys.stdout.buffer.write(form())
