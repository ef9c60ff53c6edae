// WindowView: what the Windows controller needs of the window's view. The
// controller makes the view first of its objects, but the view sits above it
// (its menus open the dialogs), so the controller knows it only through this
// and CreateWindowView, which the window implements (view/win32).
#pragma once

#include <windows.h>

class CZtTCtl;
class CZtTVw;

class WindowView {
public:
    // The terminal view the controller adopts: the same object.
    virtual CZtTVw* TerminalView() = 0;
    // The window's own keys: a page of history up (down 0) or down, Copy
    // and Paste.
    virtual void ScrollPage(int down) = 0;
    virtual void CopySelection() = 0;
    virtual void PasteClipboard() = 0;
    // The live screen shown again, before a key goes to the host.
    virtual void ReturnToLiveScreen() = 0;
    // Between two blocks of one large read: the window shows what the first
    // changed (with fast scroll, at the next frame).
    virtual void PaintBetweenBlocks() = 0;

protected:
    ~WindowView() = default;  // destroyed as its TerminalView
};

// The window's view over mainWindow, sending to the host through owner.
// Null without memory; otherwise *status is 0 when it was set up.
WindowView* CreateWindowView(int* status, CZtTCtl* owner, HWND mainWindow);
