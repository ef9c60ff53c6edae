// CZtTVw::PrintTextByParts: the calls PrintText stands for, made through the
// view interface, for views that have no faster form of their own.
#include "view/cztvw.h"

// The text is cut into segments that end where the ground state, taking the
// bytes one at a time, would write its pending text. Within a segment nothing
// is written, so the cursor does not move:
//   - the column read at the segment's start is the one every byte would
//     read, and with it the threshold T = 80 - column (kept within 1..80) at
//     which the pending text reaches the right margin; the segment takes up
//     to T bytes and is written when the last of them reaches T;
//   - it ends before the next marked cell a byte would land on (that byte
//     has the text written first, so that its mark test sees its own cell);
//   - every byte would test the mark of the same cell, the cursor cell. The
//     first test that finds it set clears it and every later one finds it
//     clear, so one test stands for all the bytes before the write. The byte
//     that reaches the margin tests the cell after the written text, as it
//     does byte by byte; the next segment's first test meets that cell again
//     and finds it clear, as the next byte would.
// The search for the segment's next mark also answers the mark test of its
// start cell.
void CZtTVw::PrintTextByParts(const char* text, int count) {
    if (!text) return;
    int at = 0;
    while (at < count) {
        const int col = GetCursorCol();
        const int threshold = col <= 0 ? Screen::Cols : (col >= Screen::Cols ? 1 : Screen::Cols - col);
        int room = threshold;
        int marked = -1;  // the cursor cell's mark: -1 not known, the test asks
        if (col >= 0 && col < Screen::Cols) {
            int row = GetCursorRow();
            int mark = col - 1;
            NextAttrMark(&row, &mark);  // the first marked column >= col, or 80
            marked = mark == col ? 1 : 0;
            // The cursor cell is marked: the segment ends before the next
            // one, unless it is a single byte anyway.
            if (marked && at + 1 < count) NextAttrMark(&row, &mark);
            if (mark - col < room) room = mark - col;
        }
        if (room < 1) room = 1;  // the cursor on its own: written after one byte
        const int n = count - at < room ? count - at : room;
        // The mark test of the bytes before the one that reaches the margin
        // (there are none when the segment is that byte alone).
        if (n < threshold || n > 1) {
            if (marked < 0) marked = IsAttrMark();
            if (marked) {
                ClearAttrMark();
                SetFieldAttr(GetFieldAttr());
            }
        }
        WriteText(text + at, n);
        at += n;
        if (n >= threshold && IsAttrMark()) {
            ClearAttrMark();
            SetFieldAttr(GetFieldAttr());
        }
    }
}
