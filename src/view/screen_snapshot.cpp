/*
 * Fills the fixed-layout record from the screen buffer: the live rows as cell words and as text,
 * and the rows visible at the current scroll depth as text.
 */
#include "view/screen_snapshot.h"

#include <cstring>

#include "view/cztscrbuf.h"

void TakeSnapshot(CZtTScrBuf& buf, ScreenSnapshot* out) {
    // Zeroing first also ends the text rows: the loops write columns 0..79 and leave byte 80 zero.
    std::memset(out, 0, sizeof *out);
    out->Version = Automation::SnapshotVersion;
    out->Rows = Screen::Rows;
    out->Cols = Screen::Cols;
    out->CursorRow = buf.GetCursorRow();
    out->CursorCol = buf.GetCursorCol();
    out->ScrollDepth = buf.GetScrollDepth();
    out->TypingLock = buf.GetTypingLock() ? 1 : 0;
    for (int r = 0; r < Screen::Rows; ++r) {
        const unsigned* line = buf.LineAt(Screen::History + r);
        for (int c = 0; c < Screen::Cols; ++c) {
            out->Cells[r][c] = line[c];
            const char ch = static_cast<char>(line[c] & Cell::CharMask);
            out->Text[r][c] = ch ? ch : ' ';
        }
        // With 72 history lines and a depth of 10, window row 0 is entry 62 and window row 10 is
        // live row 0.
        const unsigned* shown = buf.LineAt(Screen::History - out->ScrollDepth + r);
        for (int c = 0; c < Screen::Cols; ++c) {
            const char ch = static_cast<char>(shown[c] & Cell::CharMask);
            out->ShownText[r][c] = ch ? ch : ' ';
        }
    }
}
