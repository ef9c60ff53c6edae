// The colour dialog: template "CHOOSECOLOR16", the terminal's colours as the
// 16 custom colours, "&Apply" sending the colour and "&Close" ending it.
#include "dialogs/colour_dialog.h"

#include <colordlg.h>
#include <commdlg.h>

#include "dialogs/center_on_owner.h"
#include "dialogs/owned_message_box.h"

namespace {
constexpr const char* Title = "Change Display Colors";

// The custom colours, in the order the dialog offers them. Changes the user
// makes to them are kept until the program ends.
COLORREF CustomColours[16] = {
    RGB(0, 0, 0),     RGB(200, 0, 0),   RGB(0, 200, 0),   RGB(128, 64, 0),
    RGB(0, 0, 180),   RGB(200, 0, 200), RGB(0, 180, 180), RGB(220, 220, 220),
    RGB(10, 10, 10),  RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(200, 64, 64),
    RGB(0, 128, 200), RGB(255, 0, 255), RGB(0, 255, 200), RGB(255, 255, 255),
};

int Open = 0;               // the single-instance guard
HWND MainWindow = nullptr;  // where applied colours go, while the dialog is open

// A colour component from one of the (hidden) red, green and blue fields.
unsigned Component(HWND dialog, int id) {
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(dialog, id, &ok, FALSE);
    if (!ok) return 0;
    return value > 255 ? 255 : value;
}

UINT_PTR CALLBACK ColourHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const CHOOSECOLORA* chooser = reinterpret_cast<const CHOOSECOLORA*>(lParam);
            if (chooser) MainWindow = reinterpret_cast<HWND>(chooser->lCustData);
            CenterOnOwner(dialog, MainWindow);
            return TRUE;
        }
        case WM_COMMAND:
            // "&Apply" (IDOK): the colour goes to the main window, the dialog stays.
            if (LOWORD(wParam) == IDOK) {
                const COLORREF colour = RGB(Component(dialog, COLOR_RED), Component(dialog, COLOR_GREEN),
                                            Component(dialog, COLOR_BLUE));
                if (MainWindow && IsWindow(MainWindow))
                    SendMessageA(MainWindow, ColourMessage, 0, static_cast<LPARAM>(colour));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
}  // namespace

void RunColourDialog(HWND mainWindow) {
    if (Open) {
        OwnedMessageBox(mainWindow, "Color Dialog is already open", Title, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Open = 1;
    MainWindow = mainWindow;
    CHOOSECOLORA chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = nullptr;  // no owner: the main window stays usable
    chooser.hInstance = reinterpret_cast<HWND>(GetModuleHandleA(nullptr));
    chooser.rgbResult = RGB(255, 255, 255);
    chooser.lpCustColors = CustomColours;
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLETEMPLATE | CC_ENABLEHOOK;
    chooser.lCustData = reinterpret_cast<LPARAM>(mainWindow);
    chooser.lpfnHook = ColourHook;
    chooser.lpTemplateName = "CHOOSECOLOR16";
    ChooseColorA(&chooser);
    MainWindow = nullptr;
    Open = 0;
}
