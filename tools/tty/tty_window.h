// TtyWindow: the window of davorede-tty, drawn inside the user's own
// terminal. The screen buffer's repaints, pixel moves and caret calls only
// mark the screen as changed: the front end draws it with ncurses when the
// host pauses or at most every 10 ms (ncurses then sends only what changed).
// What a window would show the user in a box (messages, the host's notes)
// becomes a note on the bottom row; the host's input box is a one-line
// prompt there, kept here until the front end's keyboard has answered it.
#pragma once

#include "view/cztnullwin.h"

class TtyWindow : public CZtTNullWin {
public:
    static constexpr int NoteSize = 200;
    static constexpr int MessageSize = 1024;

    void Invalidate(int, int, int, int) override { Changed = 1; }
    void InvalidateAll() override { Changed = 1; }
    void ScrollRowsUp(int, int) override { Changed = 1; }
    void ShiftCells(int, int, int) override { Changed = 1; }
    void PlaceCaret(int, int) override { Changed = 1; }
    void ShowCaret(int) override { Changed = 1; }
    void MakeCaret(int) override { Changed = 1; }

    void SetWindowTitle(const char* text) override;
    int ShowMessageBox(const char* text, const char* caption, unsigned type) override;
    void SimpleBeep() override { ++Beeps; }

    // There is no file chooser here: every file choice is cancelled. There
    // is no progress window nor recently-used list either (CZtTNullWin's).
    const char* BrowseFile(const char* pattern) override;
    void OpenInputBox(int row, int col, int width, int height, const char* text) override;
    void WritePoleDisplay(const char* text) override;
    void GetProductVersion(char* out) override;

    // The note on the bottom row (host text made printable), until the next
    // key; a later note replaces it.
    void SetNote(const char* text);
    const char* GetNote() const { return Note; }
    void ClearNote() {
        Note[0] = 0;
        Changed = 1;
    }
    // The last message shown, whole, kept for the closing line on standard
    // error; 1 when it was said there already.
    const char* GetLastMessage() const { return LastMessage; }
    int WasLastMessageSaid() const { return LastSaid; }
    // While the screen is not taken (before the connection is up), each
    // message is said at once on standard error, one line each.
    void SetSayAtOnce(int atOnce) { SayAtOnce = atOnce; }

    // Printing is off (no -print-command or -print-file): the printer's
    // error box becomes the note that says how to turn it on.
    void SetPrintingOff(int off) { PrintingOff = off; }

    int TakeChanged() {
        const int was = Changed;
        Changed = 0;
        return was;
    }
    void MarkChanged() { Changed = 1; }
    int TakeBeeps() {
        const int n = Beeps;
        Beeps = 0;
        return n;
    }
    const char* GetTitle() const { return Title; }

    // The host's input box: open until AnswerInput or CancelInput.
    int IsInputOpen() const { return InputOpen; }
    const char* GetInputPrompt() const { return InputPrompt; }
    void CloseInput() {
        InputOpen = 0;
        Changed = 1;
    }

private:
    char Title[256] = {};
    char Note[NoteSize] = {};
    char LastMessage[MessageSize] = {};
    int LastSaid = 0;
    int SayAtOnce = 0;
    char InputPrompt[NoteSize] = {};
    int InputOpen = 0;
    int Changed = 1;
    int Beeps = 0;
    int PrintingOff = 0;
};

// Host text made safe for the user's terminal: control bytes and bytes past
// 0x7E become '?', cut to size - 1 bytes.
void PrintableText(const char* text, char* out, int size);
