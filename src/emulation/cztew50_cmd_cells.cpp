// CZtTEw50: the cell commands: blanks at the cursor (ESC C n), one character
// into the cursor cell (ESC v c), and saving and restoring the attributes of
// cells from the cursor (ESC u n o).
//
// Counts come from the host unchecked. Cells exist in columns 0..79 only, so
// no command here reads or writes a cell outside them, and ESC u keeps within
// the 100 entries of CellBuffer.
#include <cstring>

#include "emulation/cztew50.h"
#include "view/cztvw.h"

namespace {
// The cell of column col exists.
bool OnRow(int col) {
    return col >= 0 && col < Screen::Cols;
}
}  // namespace

// ESC C n: n - 0x20 spaces from the cursor, attributes kept; then the cursor
// goes to the column after them. The blanks stop at column 79 (the cells
// beyond do not exist); the cursor goes where the count would take it and the
// view keeps it within column 80. A count below 1 writes nothing and only
// re-sets the cursor. The row is repainted (the cells ask for no repaint).
void CZtTEw50::Blanks() {
    CurrentState = &CZtTEw50::BlanksParam;
}

void CZtTEw50::BlanksParam(unsigned char b) {
    const int count = static_cast<int>(b) - 0x20;  // -32..223
    const int row = View->GetCursorRow();
    const int col = View->GetCursorCol();
    int written = 0;
    for (int i = 0; i < count; ++i) {
        if (!OnRow(col + i)) continue;
        View->SetCharAt(row, col + i, 0x20);
        ++written;
    }
    if (written > 0) View->RepaintCursorRow();
    View->SetCursorPos(row, count > 0 ? col + count : col);
    ReturnToGround();
}

// ESC v c: the cursor cell gets the character c (any byte), attributes kept,
// the cursor stays. The cell is repainted so that it shows at once.
void CZtTEw50::CharacterIntoCell() {
    CurrentState = &CZtTEw50::CharacterIntoCellParam;
}

void CZtTEw50::CharacterIntoCellParam(unsigned char b) {
    View->SetChar(b);
    const int row = View->GetCursorRow();
    const int col = View->GetCursorCol();
    View->RepaintCells(row, col, row + 1, col + 1);
    ReturnToGround();
}

// ESC u n o: the two parameter bytes are collected in ParamText (a NUL byte
// adds nothing and is not counted). k = n - 0x20 cells from the cursor: with
// o = "0" their attribute bits go into CellBuffer, with any other o
// CellBuffer goes back into them and the row is repainted. The characters are
// neither saved nor changed.
//
// k is bound to 0..100, the entries of CellBuffer; cells past column 79 are
// neither read nor written (their entries stay as they were).
void CZtTEw50::SaveRestoreCells() {
    ParamText[0] = 0;
    CurrentState = &CZtTEw50::SaveRestoreCellsParam;
}

void CZtTEw50::SaveRestoreCellsParam(unsigned char b) {
    if (b == 0) return;
    const size_t held = std::strlen(ParamText);
    ParamText[held] = static_cast<char>(b);
    ParamText[held + 1] = 0;
    if (held + 1 < 2) return;

    int count = static_cast<int>(static_cast<unsigned char>(ParamText[0])) - 0x20;
    const int op = static_cast<int>(static_cast<unsigned char>(ParamText[1])) - 0x30;
    ParamText[0] = 0;
    if (count < 0) count = 0;
    if (count > CellBufferSize) count = CellBufferSize;

    const int row = View->GetCursorRow();
    const int col = View->GetCursorCol();
    if (op == 0) {
        for (int i = 0; i < count; ++i) {
            if (OnRow(col + i)) CellBuffer[i] = View->GetAttrAt(row, col + i);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            if (OnRow(col + i)) View->SetAttrAt(row, col + i, CellBuffer[i]);
        }
        View->RepaintCursorRow();
    }
    ReturnToGround();
}
