"""A small model of a Wyse 50 as the wy50 terminfo entry describes it.

An independent reading of the captured bytes: written from `infocmp -1 wy50`
(ncurses-term 6.4) alone, not from the terminal's code, it keeps only the
characters of the 24 data rows (no attributes, no status line) and knows
only what the entry says a program may send:

- `am` without `xenl`: a character written in the last column puts the
  cursor at once at the start of the next row, and on the last row scrolls
  the screen up; `bw`: `cub1` (^H) in column 0 goes to the last column of
  the row above;
- `cr` ^M, `cud1` / `ind` ^J (down, scrolling on the last row), `cuf1` ^L,
  `cuu1` ^K (from the top row to the last: `ll` is `home` then `cuu1`),
  `home` ^^, `cup` ESC = r c, `ht` ^I (stops every 8 columns);
- `clear` ESC + (and ESC *), `el` ESC T, `ed` ESC Y, `il1` ESC E, `dl1` ESC
  R (both leave the cursor at the row's start), `dch1` ESC W, `ri` ESC j
  (at the top row the screen moves down), `smir` / `rmir` ESC q / ESC r
  (insert mode: written characters push the row right, `mir`);
- the attribute sequences (ESC ` c, ESC ( and ESC ), ESC A n n) select
  nothing that shows in characters; `smacs` / `rmacs` (ESC H ^B / ESC H ^C)
  switch the line-drawing characters of `acsc`, which come out as "#" (the
  class the comparison gives every line-drawing character).

Any other byte below 0x20 does nothing; ESC and a byte the entry does not
name are dropped.
"""

ROWS, COLS = 24, 80
ACS = set("5321:6498=0;")  # the acsc characters of the line-drawing set
BOX = "#"


class Wy50:
    def __init__(self):
        self.cells = [[" "] * COLS for _ in range(ROWS)]
        self.row = self.col = 0
        self.insert = False
        self.graphics = False

    def scroll_up(self):
        del self.cells[0]
        self.cells.append([" "] * COLS)

    def down(self):
        if self.row == ROWS - 1:
            self.scroll_up()
        else:
            self.row += 1

    def put(self, ch):
        if self.graphics and ch in ACS:
            ch = BOX
        line = self.cells[self.row]
        if self.insert:
            line.insert(self.col, ch)
            del line[COLS]
        else:
            line[self.col] = ch
        self.col += 1
        if self.col == COLS:  # am, no xenl: the wrap happens now
            self.col = 0
            self.down()

    def control(self, b):
        if b == 0x0D:
            self.col = 0
        elif b == 0x0A:
            self.down()
        elif b == 0x08:
            if self.col > 0:
                self.col -= 1
            elif self.row > 0:  # bw
                self.row, self.col = self.row - 1, COLS - 1
        elif b == 0x0C:
            self.col += 1
            if self.col == COLS:
                self.col = 0
                self.down()
        elif b == 0x0B:
            self.row = self.row - 1 if self.row > 0 else ROWS - 1
        elif b == 0x1E:
            self.row = self.col = 0
        elif b == 0x09:
            self.col = min((self.col // 8 + 1) * 8, COLS - 1)

    def escape(self, data, i):
        """The sequence after ESC at data[i]; returns the index after it."""
        c = chr(data[i]) if i < len(data) else ""
        if c == "=":
            if i + 2 < len(data):
                self.row = min(max(data[i + 1] - 0x20, 0), ROWS - 1)
                self.col = min(max(data[i + 2] - 0x20, 0), COLS - 1)
            return i + 3
        if c in "`H":
            if c == "H" and i + 1 < len(data):
                if data[i + 1] == 0x02:
                    self.graphics = True
                elif data[i + 1] == 0x03:
                    self.graphics = False
            return i + 2
        if c == "A":
            return i + 3
        if c in "+*":
            self.cells = [[" "] * COLS for _ in range(ROWS)]
            self.row = self.col = 0
        elif c == "T":
            self.cells[self.row][self.col:] = [" "] * (COLS - self.col)
        elif c == "Y":
            self.cells[self.row][self.col:] = [" "] * (COLS - self.col)
            for r in range(self.row + 1, ROWS):
                self.cells[r] = [" "] * COLS
        elif c == "E":
            self.cells.insert(self.row, [" "] * COLS)
            del self.cells[ROWS]
            self.col = 0
        elif c == "R":
            del self.cells[self.row]
            self.cells.append([" "] * COLS)
            self.col = 0
        elif c == "W":
            del self.cells[self.row][self.col]
            self.cells[self.row].append(" ")
        elif c == "j":
            if self.row > 0:
                self.row -= 1
            else:
                self.cells.insert(0, [" "] * COLS)
                del self.cells[ROWS]
        elif c == "q":
            self.insert = True
        elif c == "r":
            self.insert = False
        return i + 1

    def feed(self, data):
        i = 0
        while i < len(data):
            b = data[i]
            i += 1
            if b == 0x1B:
                i = self.escape(data, i)
            elif b < 0x20:
                self.control(b)
            else:
                self.put(chr(b) if b < 0x7F else "?")

    def lines(self):
        return ["".join(line).rstrip() for line in self.cells]


def screen(data):
    """The 24 data rows a Wyse 50 shows after the bytes, trailing blanks removed."""
    terminal = Wy50()
    terminal.feed(data)
    return terminal.lines()
