// CZtTEw50: inserting and deleting lines and cells, insert mode. The
// attribute marks move with the cells they belong to.
#include "emulation/cztew50.h"
#include "view/cztvw.h"

// ESC E: a blank row at the cursor row; nothing in protect mode (the form
// would move under its protected fields).
void CZtTEw50::InsertLineCmd() {
    if (!IsProtect()) {
        View->InsertLine();
        View->ScrollAttrMarksDown();
        View->SetCursorCol(0);
        View->UpdateCursor();
    }
    ReturnToGround();
}

// ESC R: the cursor row goes; nothing in protect mode.
void CZtTEw50::DeleteLineCmd() {
    if (!IsProtect()) {
        View->DeleteLine();
        View->ScrollAttrMarksUp();
        View->SetCursorCol(0);
        View->UpdateCursor();
    }
    ReturnToGround();
}

// ESC Q: one blank cell at the cursor. In protect mode the row moves right
// only up to the next protected cell.
void CZtTEw50::InsertBlank() {
    if (IsProtect()) {
        View->InsertCellInRange(View->NextProtectedCol(), 0x20);
    } else {
        View->InsertCell(0x20);
        View->InsertAttrMarkColumn();
    }
    ReturnToGround();
}

// ESC W: the cursor cell goes. In protect mode the cells close up only within
// the cursor's field: up to the column before the next attribute mark (or the
// row end).
void CZtTEw50::DeleteCharacter() {
    if (IsProtect()) {
        int row = View->GetCursorRow();
        int col = View->GetCursorCol();
        View->NextAttrMark(&row, &col);
        if (col < Screen::Cols) col -= 1;
        View->DeleteCharsInRange(col, 1);
    } else {
        View->DeleteChars(1);
        View->DeleteAttrMarkColumn();
    }
    ReturnToGround();
}

void CZtTEw50::InsertModeOnCmd() {
    View->InsertModeOn();
    ReturnToGround();
}

void CZtTEw50::InsertModeOffCmd() {
    View->InsertModeOff();
    ReturnToGround();
}
