// RunButtonDialog: the procedure the program's modal OK / Cancel dialogs
// share. It centres the dialog on its owner when it opens; OK stores what the
// fields hold and ends the dialog; Cancel ends it with nothing stored (Esc
// and the close box arrive as Cancel). A dialog names only its own parts:
// what it fills in, what OK stores, and whether one of the rules below
// applies to it. The colour and font choosers are not such dialogs (the
// system's chooser handles their buttons; their hooks only centre and
// apply), nor is the modeless progress window, which has no buttons.
#pragma once

#include <windows.h>

struct DialogButtons {
    // Fills the fields when the dialog opens, before it is centred; param is
    // what RunButtonDialog was handed. Null: nothing to fill.
    void (*Fill)(HWND dialog, LPARAM param);
    // OK: reads the fields and stores or acts on them; the dialog then ends.
    // Null: OK only ends the dialog.
    void (*Store)(HWND dialog, LPARAM param);
    // For a Store that blocks and runs a message loop (a Connect and its
    // message boxes, a transfer): the dialog's own flag, set while Store
    // runs; OK and Cancel do nothing meanwhile, so a second one cannot start
    // inside the first. Null: Store never blocks.
    bool* Busy;
    // Enter in a field (OK with the focus off the OK button) moves the focus
    // on to the next control; only OK on the button stores.
    bool EnterMovesFocus;
    // Cancel ends the dialog. False for a question that must be answered:
    // only OK ends it.
    bool CancelEnds;
    // Any other command of the dialog's controls (a pick in a list, say).
    // Null: none is looked at.
    void (*Other)(HWND dialog, WPARAM wParam) = nullptr;
    // Cancel (Esc, the close box) answers as OK does, with the fields as
    // shown: for a question whose every answer is one of its choices.
    bool CancelIsOk = false;
};

// Runs dialog templateId modal over owner with the shared procedure.
void RunButtonDialog(HWND owner, int templateId, const DialogButtons& buttons, LPARAM param);

// The shared procedure's WM_COMMAND, for a dialog that needs a procedure of
// its own for other messages: TRUE when it handled the command (OK, a Cancel
// that ends the dialog, anything while the dialog is busy).
INT_PTR HandleDialogButtons(HWND dialog, WPARAM wParam, const DialogButtons& buttons, LPARAM param);
