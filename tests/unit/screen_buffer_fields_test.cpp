// The screen buffer's attribute runs and fields against a plain recomputation
// from the cells: runs of every start and length, and fields set between
// random operations of every kind that changes cells, so that what the
// buffer remembers of a row's attributes is never stale.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "support/paint_effect_window.h"
#include "support/quiet_window.h"
#include "view/cztscrbuf.h"

namespace {

constexpr int Rows = Screen::BufferRows;  // 26
constexpr int Cols = Screen::Cols;

using Screenful = std::array<unsigned, Rows * Cols>;

// The cells of rows 0..25, copied a line at a time (the random test takes
// thousands of these).
Screenful Snapshot(CZtTScrBuf& buf) {
    Screenful cells{};
    for (int r = 0; r < Rows; ++r) {
        const unsigned* line = buf.LineAt(Screen::History + r);
        std::copy(line, line + Cols, cells.begin() + r * Cols);
    }
    return cells;
}

// The first row, column where two screens differ, or "same".
std::string FirstDifference(const Screenful& got, const Screenful& want) {
    for (int i = 0; i < Rows * Cols; ++i)
        if (got[i] != want[i]) return std::to_string(i / Cols) + "," + std::to_string(i % Cols);
    return "same";
}

TEST(AttributeRuns, ChangeTheAttributesOfExactlyTheirCells) {
    QuietWindow window;
    CZtTScrBuf buf(nullptr, &window, 0);
    std::mt19937 random(7);
    for (int col = 0; col <= Cols; ++col) {
        for (int count = -1; count <= Cols + 1 - col; ++count) {
            for (int c = 0; c < Cols; ++c) buf.SetCellAt(3, c, (random() & Cell::AttrMask) | ('a' + c % 26));
            const Screenful before = Snapshot(buf);
            buf.SetAttrRunAt(3, col, count, Cell::Underline | Cell::Fore(5) | 'z');  // the 'z' is not an
                                                                                     // attribute bit
            Screenful want = before;
            for (int c = col; c < col + count && c < Cols; ++c)
                want[3 * Cols + c] = (want[3 * Cols + c] & Cell::CharMask) | Cell::Underline | Cell::Fore(5);
            ASSERT_EQ(FirstDifference(Snapshot(buf), want), "same") << "col " << col << " count " << count;
        }
    }
}

// A field set at the cursor of buf, checked against the cells as they were
// before it: from the cursor up to the next marked column, the attribute; all
// else as it was.
void SetFieldChecked(CZtTScrBuf& buf, unsigned attr, unsigned seed, int round) {
    const int row = buf.GetCursorRow();
    const int col = buf.GetCursorCol();
    Screenful want = Snapshot(buf);
    int end = col + 1;
    while (end < Cols && !buf.IsAttrMarkAt(row, end)) ++end;
    for (int c = col; c < end && c < Cols; ++c)
        want[row * Cols + c] = (want[row * Cols + c] & Cell::CharMask) | attr;
    buf.SetFieldAttr(attr);
    ASSERT_EQ(FirstDifference(Snapshot(buf), want), "same")
        << "seed " << seed << " round " << round << ", field at " << row << "," << col;
}

// One random operation of every kind that changes cells, attributes, marks,
// the modes of writing or the order of the lines (scrolling turns the line
// ring more than once round), drawn from random. Few attributes and few rows
// make fields meet cells that have, or had, their attribute already.
const unsigned FieldAttrs[] = {0, Cell::Reverse, Cell::Protected | Cell::Reverse};

void RandomChange(CZtTScrBuf& buf, std::mt19937& random) {
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto attr = [&] { return FieldAttrs[pick(3)]; };
    auto row = [&] { return pick(4) == 0 ? pick(26) : pick(3); };
    const std::string text(static_cast<size_t>(1 + pick(12)), static_cast<char>('A' + pick(26)));
    switch (pick(30)) {
        case 0:
            buf.SetAttrMark();
            break;
        case 1:
            buf.ClearAttrMark();
            break;
        case 2:
            buf.SetCursorCol(buf.GetCursorCol() - pick(12));
            break;
        case 3:
        case 4:
        case 5:
            buf.WriteText(text.data(), static_cast<int>(text.size()));
            break;
        case 6:
            pick(2) ? buf.InsertModeOn() : buf.InsertModeOff();
            break;
        case 7:
            pick(2) ? buf.ProtectModeOn() : buf.ProtectModeOff();
            break;
        case 8:
            buf.SetWriteAttr(pick(2) ? 0 : attr());
            break;
        case 9:
            buf.SetAttrAt(row(), pick(80), attr());
            break;
        case 10:
            buf.SetAttrRunAt(row(), pick(81), pick(20), attr());
            break;
        case 11:
            buf.SetCursorPos(23, pick(81));
            for (int n = pick(8); n >= 0; --n) buf.LineFeed();  // scrolls the region
            break;
        case 12:
            pick(2) ? buf.InsertLine() : buf.DeleteLine();
            break;
        case 13:
            pick(2) ? buf.DeleteChars(1 + pick(5)) : buf.InsertCell('i');
            break;
        case 14:
            buf.SetCellToEol(attr() | '-');
            break;
        case 15:
            buf.SetAttrUnprotectedAt(row(), pick(81), attr());
            break;
        case 16:
            buf.ReplaceAttrAt(row(), pick(80), attr(), Cell::Reverse | Cell::Protected);
            break;
        case 17:
            pick(2) ? buf.ReverseScreenOn() : buf.ReverseScreenOff();
            break;
        case 18:
            buf.ApplyProtectAttrDown();
            break;
        case 19:
            pick(2) ? buf.InsertAttrMarkColumn() : buf.DeleteAttrMarkColumn();
            break;
        case 20:
            pick(4) == 0 ? buf.ClearScreen() : buf.SetAttrScreen(attr());
            break;
        case 21:
            buf.SetCellAt(row(), pick(80), attr() | 'c');
            break;
        case 22:  // text that starts left of the last field
            buf.SetCursorCol(buf.GetCursorCol() - 1 - pick(4));
            buf.WriteText(text.data(), static_cast<int>(text.size()));
            break;
        case 23:
            buf.PrintText(text.data(), static_cast<int>(text.size()));
            break;
        case 24:
            buf.CarriageReturnLineFeed();
            break;
        case 25:
            buf.StartField(attr());
            break;
        case 26:
            buf.AddressCursor(row(), pick(82));
            break;
        case 27:
            buf.PrintTextLine(text.data(), static_cast<int>(text.size()));
            break;
        case 28:
            buf.PrintField(attr(), text.data(), static_cast<int>(text.size()));
            break;
        default:
            break;  // nothing between the fields
    }
}

// Rounds of: fields along a row, one to three random changes, then fields
// along the row again, every one checked.
TEST(FieldAttributes, MatchARecomputationAfterRandomOperations) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        QuietWindow window;
        CZtTScrBuf buf(nullptr, &window, 0);
        std::mt19937 random(seed);
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        auto attr = [&] { return FieldAttrs[pick(3)]; };
        auto row = [&] { return pick(4) == 0 ? pick(26) : pick(3); };
        for (int round = 0; round < 1500; ++round) {
            if (pick(2)) buf.SetCursorPos(row(), pick(81));
            for (int i = pick(3); i >= 0; --i) {
                ASSERT_NO_FATAL_FAILURE(SetFieldChecked(buf, attr(), seed, round));
                buf.SetCursorCol(pick(81));
            }
            for (int i = pick(3); i >= 0; --i) RandomChange(buf, random);
            for (int i = pick(4); i >= 0; --i) {
                buf.SetCursorCol(pick(81));
                ASSERT_NO_FATAL_FAILURE(SetFieldChecked(buf, attr(), seed, round));
            }
        }
    }
}

// Fields that reach the row end leave their cells to the line's tail until
// the cells are read or changed. Two buffers take the same fields and
// changes: one is read after every step (so its tails are always written
// out), the other only now and then, so that fields, text and changes pile
// up on tails that are not written out. Their cells, and the field
// attribute found at every step, must be the same.
TEST(FieldAttributes, LeftToTheTailReadTheSameAsWrittenAtOnce) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        QuietWindow windows[2];
        CZtTScrBuf lazy(nullptr, &windows[0], 0);
        CZtTScrBuf eager(nullptr, &windows[1], 0);
        std::mt19937 random(seed);
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 20000; ++step) {
            const int what = pick(4);
            if (what == 0) {
                std::mt19937 again = random;
                RandomChange(lazy, random);
                RandomChange(eager, again);
            } else if (what == 1) {
                const int col = pick(81);
                lazy.SetCursorCol(col);
                eager.SetCursorCol(col);
            } else {
                const unsigned attr = FieldAttrs[pick(3)];
                lazy.SetFieldAttr(attr);
                eager.SetFieldAttr(attr);
            }
            ASSERT_EQ(lazy.GetFieldAttr(), eager.GetFieldAttr()) << "seed " << seed << " step " << step;
            const Screenful want = Snapshot(eager);
            if (pick(16) == 0) {
                ASSERT_EQ(FirstDifference(Snapshot(lazy), want), "same")
                    << "seed " << seed << " step " << step;
            }
        }
        ASSERT_EQ(FirstDifference(Snapshot(lazy), Snapshot(eager)), "same") << "seed " << seed;
    }
}

// The operations that stand for a sequence of others (PrintText,
// CarriageReturnLineFeed, StartField, AddressCursor, PrintTextLine,
// PrintField, PrintFields, AddressFields) against that sequence
// made through the interface (CZtTVw's ...ByParts), on two buffers that went
// through the same random changes: the same cells, marks, cursor and wrap,
// and the same window after every step (its pixel moves, the cells it
// repaints, its caret: the stand-ins may combine repaints and place the
// caret once), in both scroll modes, scrolled back or not, with and without
// the focus.
TEST(StandInOperations, DoWhatTheCallsTheyStandForDo) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        PaintEffectWindow windows[2];
        CZtTScrBuf own(nullptr, &windows[0], 0);
        CZtTScrBuf parts(nullptr, &windows[1], 0);
        std::mt19937 random(seed);
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const int focus = pick(4) != 0;
        own.SetWindowFocus(focus);
        parts.SetWindowFocus(focus);
        for (int step = 0; step < 3000; ++step) {
            const int what = pick(8);
            if (what < 3) {
                std::mt19937 again = random;
                RandomChange(own, random);
                RandomChange(parts, again);
            } else if (what == 3) {
                // Marks along the cursor row, so that text meets them.
                const int col = pick(81);
                own.SetCursorCol(col);
                parts.SetCursorCol(col);
                own.SetAttrMark();
                parts.SetAttrMark();
                if (pick(4) == 0) {
                    // The cursor on a row of its own choosing, unclamped
                    // (the spare row too: its next move is the overflow).
                    const int row = pick(26);
                    own.SetCursorRow(row);
                    parts.SetCursorRow(row);
                }
            } else if (what == 4) {
                const int fast = pick(6) == 0, depth = pick(5) == 0 ? pick(30) : 0;
                own.SetFastScroll(fast);
                parts.SetFastScroll(fast);
                own.SetScrollDepth(depth);
                parts.SetScrollDepth(depth);
            } else {
                // Text of printable bytes 0x20..0xFF, up to two rows long.
                const int n = pick(3) == 0 ? 1 + pick(160) : 1 + pick(12);
                std::string text;
                for (int i = 0; i < n; ++i) text += static_cast<char>(0x20 + pick(0xE0));
                const int op = pick(7);
                const unsigned attr = FieldAttrs[pick(3)];
                const int r = pick(27) - 1, c = pick(83) - 1;
                if (op == 0) {
                    own.PrintText(text.data(), n);
                    parts.PrintTextByParts(text.data(), n);
                } else if (op == 1) {
                    own.CarriageReturnLineFeed();
                    parts.CarriageReturnLineFeedByParts();
                } else if (op == 4) {
                    own.PrintTextLine(text.data(), n);
                    parts.PrintTextLineByParts(text.data(), n);
                } else if (op == 2) {
                    own.StartField(attr);
                    parts.StartFieldByParts(attr);
                } else if (op == 3) {
                    own.AddressCursor(r, c);
                    parts.AddressCursorByParts(r, c);
                } else if (op == 5) {
                    own.PrintField(attr, text.data(), n);
                    parts.PrintFieldByParts(attr, text.data(), n);
                } else {
                    // Up to four fields, some without text, cut from the text.
                    CZtTVw::Field fields[4];
                    const int count = 1 + pick(4);
                    int at = 0;
                    for (int i = 0; i < count; ++i) {
                        const int len = pick(3) == 0 ? 0 : 1 + pick(n - at > 0 ? n - at : 1);
                        const int take = at + len <= n ? len : 0;
                        fields[i] = {FieldAttrs[pick(3)], text.data() + at, take};
                        at += take;
                    }
                    if (pick(2)) {
                        own.PrintFields(fields, count);
                        parts.PrintFieldsByParts(fields, count);
                    } else {
                        own.AddressFields(r, c, fields, count);
                        parts.AddressFieldsByParts(r, c, fields, count);
                    }
                }
            }
            ASSERT_EQ(own.GetCursorRow(), parts.GetCursorRow()) << "seed " << seed << " step " << step;
            ASSERT_EQ(own.GetCursorCol(), parts.GetCursorCol()) << "seed " << seed << " step " << step;
            ASSERT_EQ(own.IsWrapPending(), parts.IsWrapPending()) << "seed " << seed << " step " << step;
            windows[0].Flush();
            windows[1].Flush();
            ASSERT_EQ(windows[0].Lines, windows[1].Lines) << "seed " << seed << " step " << step;
            windows[0].Clear();
            windows[1].Clear();
            if (pick(8) == 0) {
                ASSERT_EQ(FirstDifference(Snapshot(own), Snapshot(parts)), "same")
                    << "seed " << seed << " step " << step;
                for (int row = 0; row < Rows; ++row)
                    for (int col = 0; col <= Cols; ++col)
                        ASSERT_EQ(own.IsAttrMarkAt(row, col), parts.IsAttrMarkAt(row, col))
                            << "seed " << seed << " step " << step << " mark " << row << "," << col;
            }
        }
        for (int entry = 0; entry < 98; ++entry)
            for (int col = 0; col < Cols; ++col)
                ASSERT_EQ(own.LineAt(entry)[col], parts.LineAt(entry)[col])
                    << "seed " << seed << " line " << entry;
    }
}

}  // namespace
