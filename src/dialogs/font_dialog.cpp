// The font dialog: fixed-pitch screen fonts of 5 to 20 points, existing
// fonts only, centred on its owner.
#include "dialogs/font_dialog.h"

#include <commdlg.h>

#include <cstring>

#include "dialogs/center_on_owner.h"

namespace {
UINT_PTR CALLBACK FontHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const CHOOSEFONTA* chooser = reinterpret_cast<const CHOOSEFONTA*>(lParam);
        if (chooser) CenterOnOwner(dialog, chooser->hwndOwner);
        return TRUE;
    }
    return FALSE;
}
}  // namespace

void RunFontDialog(HWND owner, LOGFONTA* font) {
    LOGFONTA initial{};
    std::strcpy(initial.lfFaceName, "Courier New");
    initial.lfHeight = 12;
    initial.lfWeight = FW_NORMAL;
    initial.lfCharSet = OEM_CHARSET;
    *font = initial;
    CHOOSEFONTA chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.lpLogFont = font;
    chooser.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_LIMITSIZE | CF_FORCEFONTEXIST |
                    CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
    chooser.nSizeMin = 5;
    chooser.nSizeMax = 20;
    chooser.lpfnHook = FontHook;
    if (!ChooseFontA(&chooser)) *font = initial;  // cancelled: the font it started with
}
