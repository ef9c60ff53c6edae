// CZtTEw50: clearing and filling the screen, the line and the rest of the
// screen. Outside protect mode whole rows are filled; in protect mode only the
// unprotected cells change and the protected ones (forms' labels) stay.
#include "emulation/cztew50.h"
#include "view/cztvw.h"

namespace {
constexpr unsigned Space = 0x20;
}  // namespace

// ESC ,: every cell a protected space with the default colours (indexes 0).
void CZtTEw50::FillProtectedSpaces() {
    View->FillScreen(Cell::Protected | Space);
    ReturnToGround();
}

void CZtTEw50::ClearToNul() {
    ClearUnprotected(0x00);
}

void CZtTEw50::ClearToSpaces() {
    ClearUnprotected(Space);
}

// ESC : and ESC ;: the fill character with the default attribute, over the
// whole screen (marks cleared) or over its unprotected cells; then home.
void CZtTEw50::ClearUnprotected(unsigned fill) {
    const unsigned cell = View->GetDefaultAttr() | fill;
    if (IsProtect()) {
        for (int row = 0; row < Screen::Rows; ++row) View->SetCellUnprotectedAt(row, 0, cell);
    } else {
        View->FillScreen(cell);
        View->ClearAttrMarks();
    }
    View->CursorHome();
    if (IsProtect()) View->TabToUnprotected();
    View->UpdateCursor();
    ReturnToGround();
}

// ESC . c: character c into every (unprotected) cell, attributes kept.
void CZtTEw50::FillCharacter() {
    CurrentState = &CZtTEw50::FillCharacterParam;
}

void CZtTEw50::FillCharacterParam(unsigned char b) {
    if (IsProtect()) {
        for (int row = 0; row < Screen::Rows; ++row) View->SetCharUnprotectedAt(row, 0, b);
    } else {
        View->SetCharScreen(b);
    }
    ReturnToGround();
}

// ESC T, ESC t: protect mode blanks the characters up to the next protected
// cell (attributes kept); otherwise the rest of the row becomes default
// spaces.
void CZtTEw50::ClearToEndOfLine() {
    if (IsProtect()) {
        View->FillCharToProtected(Space);
    } else {
        View->SetCellToEol(View->GetDefaultAttr() | Space);
    }
    View->UpdateCursor();
    View->RepaintCursorRow();
    ReturnToGround();
}

// ESC Y, ESC y: the rest of the cursor row and every row below it down to the
// status row become default spaces (in protect mode their unprotected cells
// only). The cursor does not move.
void CZtTEw50::ClearToEndOfScreen() {
    const unsigned cell = View->GetDefaultAttr() | Space;
    const int top = View->GetCursorRow();
    if (IsProtect()) {
        View->SetCellUnprotected(cell);
        for (int row = top + 1; row < Screen::Rows; ++row) View->SetCellUnprotectedAt(row, 0, cell);
    } else {
        View->SetCellToEol(cell);
        for (int row = top + 1; row < Screen::Rows; ++row) View->SetCellToEolAt(row, 0, cell);
        View->RepaintCells(top, 0, Screen::Rows, Screen::Cols);
    }
    ReturnToGround();
}
