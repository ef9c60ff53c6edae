// CZtTScrBuf: the replies to the host. Each builds its bytes from the start of the reply buffer and hands
// them to the owner's SendToHost in one call.
#include "view/cztscrbuf.h"
#include "view/view_owner.h"

namespace {
constexpr int LastRow = Screen::StatusRow;
}  // namespace

// In local mode SendToHost feeds the reply back into the emulator at once,
// while the reply buffer is still being read; a reply made then (a page send
// whose text holds ESC 7, say) is built in a second buffer so that it does not
// overwrite the bytes being fed. The controller queues such a nested reply
// and does not feed it before the outer one is done.
void CZtTScrBuf::SendReply(const char* bytes, int count) {
    if (bytes == ReplyBuffer) ReplyCount = count;
    if (!Owner || count <= 0) return;
    if (ReplyBusy) {
        Owner->SendToHost(bytes, count);
        return;
    }
    ReplyBusy = 1;
    Owner->SendToHost(bytes, count);
    ReplyBusy = 0;
}

// The characters of columns 0..lastCol of a row (lastCol 0..80), optionally
// only those of unmarked cells. Column 80 has no cell: it is sent as a space,
// the blank cell's character, so that SendPage with the cursor at 80 still
// sends its 2081 bytes without reading outside the row. Returns the count.
int CZtTScrBuf::PutRowChars(char* out, int row, int lastCol, int unmarkedOnly) const {
    const unsigned* line = ReadCells(row);
    int n = 0;
    for (int c = 0; c <= lastCol; ++c) {
        if (unmarkedOnly && MarkAt(row, c)) continue;
        out[n++] = c < Cols ? static_cast<char>(line[c] & Cell::CharMask) : ' ';
    }
    return n;
}

// Rows 0..24, then the spare row from column 0 to the cursor column: at most
// 2000 + 81 bytes, well inside the 4000 of the buffer.
void CZtTScrBuf::SendUnmarkedPage() {
    char* out = ReplyTarget();
    int n = 0;
    for (int r = 0; r <= LastRow; ++r) n += PutRowChars(out + n, r, Cols - 1, 1);
    n += PutRowChars(out + n, Screen::SpareRow, CursorCol, 1);
    SendReply(out, n);
}

void CZtTScrBuf::SendUnmarkedLine() {
    char* out = ReplyTarget();
    SendReply(out, PutRowChars(out, CursorRow, Cols - 1, 1));
}

void CZtTScrBuf::SendPage() {
    char* out = ReplyTarget();
    int n = 0;
    for (int r = 0; r <= LastRow; ++r) n += PutRowChars(out + n, r, Cols - 1, 0);
    n += PutRowChars(out + n, Screen::SpareRow, CursorCol, 0);
    SendReply(out, n);
}

void CZtTScrBuf::SendLine() {
    char* out = ReplyTarget();
    SendReply(out, PutRowChars(out, CursorRow, Cols - 1, 0));
}

void CZtTScrBuf::ReportCursor() {
    char* out = ReplyTarget();
    out[0] = static_cast<char>(CursorRow + 32);
    out[1] = static_cast<char>(CursorCol + 32);
    out[2] = 0x0D;
    SendReply(out, 3);
}

// Row + 1 in two digits, "R", column + 1 in three digits, "C".
void CZtTScrBuf::ReportCursorDecimal() {
    char* out = ReplyTarget();
    const int row = CursorRow + 1;  // 1..26
    const int col = CursorCol + 1;  // 1..81
    out[0] = static_cast<char>('0' + row / 10 % 10);
    out[1] = static_cast<char>('0' + row % 10);
    out[2] = 'R';
    out[3] = static_cast<char>('0' + col / 100 % 10);
    out[4] = static_cast<char>('0' + col / 10 % 10);
    out[5] = static_cast<char>('0' + col % 10);
    out[6] = 'C';
    SendReply(out, 7);
}
