// CZtTWVw: the Windows view. The screen buffer (every view operation) over
// the GDI window side (CZtTWWin), plus what only the program's window has:
// the menu commands, the menu's check marks, the recently-used hosts in
// the Connect menu, Copy and Paste through the clipboard, and the consent
// for the programs a host's requests start (the stored permissions, else the
// Program Request dialog), which it gives the controller.
//
// The controller knows it as a WindowView (control/win32/window_view.h),
// made by CreateWindowView.
//
// The window side is the first base, so it is built before the buffer that is
// handed a pointer to it; each keeps its own operations (the buffer's
// progress, input box, pole display and version operations forward to the
// window side's, as in every other view).
#pragma once

#include <windows.h>

#include "control/stored_consent.h"
#include "control/win32/window_view.h"
#include "view/cztscrbuf.h"
#include "view/win32/cztwwin.h"

class CZtTCtl;
struct MruList;

class CZtTWVw : public CZtTWWin, public CZtTScrBuf, public WindowView {
public:
    // *status is 0 when the view was built.
    CZtTWVw(int* status, CZtTCtl* owner, HWND mainWindow);
    ~CZtTWVw() override;

    // The recently-used hosts: loaded and placed in the Connect menu.
    void SetupRecentHosts();
    // WM_COMMAND: a menu or accelerator command. Returns 0.
    int OnCommand(unsigned id);
    // WM_INITMENUPOPUP for the menu bar's popup number index.
    void OnInitMenuPopup(HMENU popup, unsigned index);

    void AddRecentHost(const char* host) override;

    void CopySelection() override;   // Copy: the selection's text to the clipboard
    void PasteClipboard() override;  // Paste: the clipboard's text to the host

    // What the controller that made it asks of the window's view.
    CZtTVw* TerminalView() override { return this; }
    void ScrollPage(int down) override { OnVerticalScroll(down ? SB_PAGEDOWN : SB_PAGEUP, 0); }
    void ReturnToLiveScreen() override { CZtTWWin::ReturnToLiveScreen(); }
    void PaintBetweenBlocks() override { FlushPaint(); }

protected:
    void FollowCursor() override { UpdateCursor(); }
    void SendInputText(const char* bytes, int length) override;

private:
    void CheckItem(unsigned id, int checked);
    void PlaceRecentHosts();
    void ConnectToRecent(unsigned commandId);
    void ToggleLocalMode();
    void ChooseSetting(unsigned id);
    void ToggleTrace();
    void SendPasted(const char* text, int length);
    // The Program Request dialog over the window, for the consent.
    static int AskUser(void* view, const ConsentRequest& request);

    CZtTCtl* Controller;
    StoredConsent Permissions{&CZtTWVw::AskUser, this};
    MruList* Recent = nullptr;
};
