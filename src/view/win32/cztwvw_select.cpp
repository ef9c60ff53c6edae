// CZtTWVw: Copy and Paste, and the input box's text to the host. The clipboard text is in the OEM character
// set (CF_OEMTEXT), the set the cells hold: the system then offers the right ANSI and Unicode text to other
// programs (line-drawing and accented characters arrive as themselves), and converts whatever another program
// copied into the bytes the host expects.
#include <climits>
#include <cstring>

#include "control/czttctl.h"
#include "control/paste_text.h"
#include "control/typed_chars.h"
#include "view/selection.h"
#include "view/win32/cztwvw.h"

namespace {
constexpr const char* Caption = "ZevAzIdoz";

// The text's length up to its zero byte, never past the memory's size (the
// data of another program need not end with one).
SIZE_T BoundedLength(const char* text, SIZE_T size) {
    const void* end = std::memchr(text, 0, size);
    return end ? static_cast<SIZE_T>(static_cast<const char*>(end) - text) : size;
}
}  // namespace

void CZtTWVw::CopySelection() {
    const TextSelection& sel = GetSelection();
    if (!sel.HasSelection()) return;
    const int size = SelectionTextSize(sel.GetAnchor(), sel.GetLength());
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(size));
    char* text = memory ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    if (!text) {
        if (memory) GlobalFree(memory);
        ShowMessage("Memory allocation error!", Caption, MB_ICONEXCLAMATION);
        return;
    }
    SelectionText(*this, sel.GetAnchor(), sel.GetLength(), text, size);
    GlobalUnlock(memory);
    // The clipboard owns the memory once it took it; otherwise it is freed here.
    if (!OpenClipboard(GetMainWindow())) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_OEMTEXT, memory)) GlobalFree(memory);
    CloseClipboard();
}

// The text goes to the host in one send, each of its line ends (CR LF, CR,
// LF) as the Enter key sends it (control/paste_text.h), or not at all when
// it is more than can wait for a host that is not reading (PasteToHost says
// so); in local mode straight back into the emulator. It is copied out and
// the clipboard closed first: what the emulator then does (a message box, a
// dialog) does not run with the clipboard open. While the host keeps the
// keyboard locked the text is dropped, as typed characters are (without a
// sound), and the clipboard is not read.
void CZtTWVw::PasteClipboard() {
    if (GetTypingLock()) return;
    if (!IsClipboardFormatAvailable(CF_OEMTEXT)) return;
    if (!OpenClipboard(GetMainWindow())) return;
    HANDLE data = GetClipboardData(CF_OEMTEXT);
    const char* text = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    const SIZE_T size = text ? GlobalSize(data) : 0;
    HGLOBAL copy = size ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size) : nullptr;
    char* bytes = copy ? static_cast<char*>(GlobalLock(copy)) : nullptr;
    SIZE_T length = 0;
    if (bytes) {
        length = BoundedLength(text, size);
        if (length > static_cast<SIZE_T>(INT_MAX)) length = INT_MAX;
        std::memcpy(bytes, text, length);
    }
    if (text) GlobalUnlock(data);
    CloseClipboard();
    if (!bytes) {
        if (copy) GlobalFree(copy);
        ShowMessage("Memory allocation error!", Caption, MB_ICONEXCLAMATION);
        return;
    }
    SendPasted(bytes, static_cast<int>(length));
    GlobalUnlock(copy);
    GlobalFree(copy);
}

// The pasted text with its line ends mended, in one send. Without the memory
// for the mended text the user is told, and nothing is sent.
void CZtTWVw::SendPasted(const char* text, int length) {
    const long long size = PasteMendedSize(length);
    if (size <= 0) return;
    if (size > INT_MAX) {
        ShowMessage("Memory allocation error!", Caption, MB_ICONEXCLAMATION);
        return;
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
    char* mended = memory ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    if (!mended) {
        if (memory) GlobalFree(memory);
        ShowMessage("Memory allocation error!", Caption, MB_ICONEXCLAMATION);
        return;
    }
    const TypingRules rules = TypingRulesFor(Controller->GetConnection());
    const int n = MendPasteLineEnds(text, length, rules.Enter, mended, static_cast<int>(size));
    ReturnToLiveScreen();  // what is pasted is seen arriving
    Controller->PasteToHost(mended, n);
    GlobalUnlock(memory);
    GlobalFree(memory);
}

// The input box's text and its CR (cztwwin_inputbox.cpp), in one send.
void CZtTWVw::SendInputText(const char* bytes, int length) {
    Controller->SendToHost(bytes, length);
}
