// CZtTEw50: the screen stores and the line slots as the host reaches them.
//   ESC s n     "0".."M": an even n - 0x30 saves the screen (cells and cursor)
//               into store (n - 0x30) / 2, an odd one restores store
//               (n - 0x31) / 2; stores 0..14.
//   ESC < s     rows 0 and 1 into line slot s - 0x20 (0..199), and the slot
//               into its record of SCRLINES.SRC at once.
//   ESC > r c s the first row of line slot s - 0x20 (0..200) drawn at row
//               r - 0x20, column c - 0x20.
// The same sequences after ESC F behave alike. A store or slot whose block
// could not be allocated does not exist: a sequence naming it does nothing.
#include <cstdio>

#include "emulation/cztew50.h"
#include "view/cztvw.h"

namespace {
constexpr unsigned MessageType = 0x30;  // exclamation icon, OK button
constexpr int CaptureSlots = 200;       // ESC < fills slots 0..199; ESC > draws 0..200
constexpr unsigned PlainSpace = 0x00000020;

// A line slot as its file record: every cell word little-endian.
void EncodeRecord(const unsigned* words, unsigned char* bytes) {
    for (int i = 0; i < CZtTEw50::LineSlotWords; ++i) {
        for (int k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<unsigned char>(words[i] >> (8 * k));
    }
}
}  // namespace

// --- ESC s n ---

void CZtTEw50::ScreenStoreCmd() {
    CurrentState = &CZtTEw50::ScreenStoreParam;
}

void CZtTEw50::ScreenStoreParam(unsigned char b) {
    if (b >= '0' && b <= 'M') {
        const int k = b - '0';
        // SaveScreen and RestoreScreen do nothing for a store that is missing.
        if (k % 2 == 0) {
            SaveScreen(GetScreenStore(k / 2));
        } else {
            RestoreScreen(GetScreenStore(k / 2));
        }
    }
    ReturnToGround();
}

// --- ESC < s: the file is opened for each capture, so it is never held open
// between sequences. A slot byte outside 0x20..0xE7 captures nothing. When
// positioning fails the slot in memory is already updated. ---

void CZtTEw50::StoreLineSlot() {
    CurrentState = &CZtTEw50::StoreLineSlotParam;
}

void CZtTEw50::StoreLineSlotParam(unsigned char b) {
    ReturnToGround();
    std::FILE* file = std::fopen(LineFileName, "r+b");
    if (!file) {
        View->ShowMessage("SCRLINES.SRC Open file failure", "File Open Error", MessageType);
        return;
    }
    const int n = static_cast<int>(b) - 0x20;
    unsigned* slot = n >= 0 && n < CaptureSlots ? GetLineSlot(n) : nullptr;
    if (slot) {
        for (int i = 0; i < LineSlotWords; ++i) slot[i] = View->GetCellAt(i / Screen::Cols, i % Screen::Cols);
        if (std::fseek(file, static_cast<long>(n) * LineSlotBytes, SEEK_SET) != 0) {
            View->ShowMessage("Error setting file position", "File Write Error", MessageType);
        } else {
            unsigned char record[LineSlotBytes];
            EncodeRecord(slot, record);
            std::fwrite(record, 1, sizeof record, file);
        }
    }
    std::fclose(file);
}

// --- ESC > r c s ---

void CZtTEw50::DrawLineSlot() {
    CurrentState = &CZtTEw50::DrawLineRow;
}

// Rows 0..23; any other row byte draws on row 0.
void CZtTEw50::DrawLineRow(unsigned char b) {
    DrawRow = b >= 0x20 && b <= 0x37 ? b - 0x20 : 0;
    CurrentState = &CZtTEw50::DrawLineCol;
}

void CZtTEw50::DrawLineCol(unsigned char b) {
    DrawCol = static_cast<int>(b) - 0x20;
    CurrentState = &CZtTEw50::DrawLineSlotParam;
}

// The slot's cells are written from the first, at most 80, stopping before
// cell i when cells i and i + 2 are both a plain space (0x00000020). After
// each cell the column advances; a column that reaches 79 goes back to 78, so
// a draw that starts left of column 79 puts its later cells on column 78 and
// leaves column 79 alone, and a draw that starts at column 79 writes its first
// cell there and nothing after it. A start column off the screen (a column
// byte below 0x20 or above 0x6F) draws nothing: there is no on-screen place
// that such a draw could mean. The cursor row is repainted, and the row drawn
// on when it is another: repainting the cursor row alone would leave the
// window showing the drawn row as it was.
void CZtTEw50::DrawLineSlotParam(unsigned char b) {
    const unsigned* slot = GetLineSlot(static_cast<int>(b) - 0x20);
    int col = DrawCol;
    if (slot && col >= 0 && col < Screen::Cols) {
        for (int i = 0; i < Screen::Cols && col < Screen::Cols; ++i) {
            if (slot[i] == PlainSpace && slot[i + 2] == PlainSpace) break;  // i + 2 < LineSlotWords
            View->PutCellAt(DrawRow, col, &slot[i]);
            if (++col == Screen::Cols - 1) col = Screen::Cols - 2;
        }
    }
    View->RepaintCursorRow();
    if (DrawRow != View->GetCursorRow()) View->RepaintCells(DrawRow, 0, DrawRow + 1, Screen::Cols);
    ReturnToGround();
}
