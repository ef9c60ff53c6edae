// The Setup Local Printers dialog: four drop-down boxes of the installed
// printers, each starting with its stored name. Each box offers "None" and
// the installed printers (the key names of the profile's "Devices" section,
// each once whatever its letter case). OK stores the entry selected in each
// box; a box with no selection (only typed into, or left alone) keeps its
// setting. Cancel stores nothing.
#include "dialogs/printer_setup_dialog.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/resource_ids.h"
#include "settings/printer_settings.h"

namespace {
constexpr int Boxes[PrinterSlots] = {IDC_PRINTER1, IDC_PRINTER2, IDC_PRINTER3, IDC_PRINTER4};

// CB_FINDSTRINGEXACT compares without regard to letter case.
void AddOnce(HWND box, const char* name) {
    if (SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name)) ==
        CB_ERR)
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}

void Fill(HWND dialog, LPARAM) {
    char devices[DeviceListSize] = {};
    GetProfileStringA("Devices", nullptr, "None", devices, sizeof devices);
    for (int n = 0; n < PrinterSlots; ++n) {
        HWND box = GetDlgItem(dialog, Boxes[n]);
        SendMessageA(box, CB_LIMITTEXT, PrinterNameSize - 1, 0);
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("None"));
        char stored[PrinterNameSize];
        ReadStoredPrinter(n + 1, stored);
        SetWindowTextA(box, stored);
        ForEachListedName(devices, sizeof devices, [box](const char* name) { AddOnce(box, name); });
    }
}

void Store(HWND dialog, LPARAM) {
    for (int n = 0; n < PrinterSlots; ++n) {
        HWND box = GetDlgItem(dialog, Boxes[n]);
        const LRESULT selected = SendMessageA(box, CB_GETCURSEL, 0, 0);
        if (selected == CB_ERR) continue;
        const LRESULT length = SendMessageA(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
        if (length == CB_ERR || length >= static_cast<LRESULT>(PrinterNameSize)) continue;
        char name[PrinterNameSize] = {};
        SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(name));
        StorePrinter(n + 1, name);
    }
}

constexpr DialogButtons Buttons = {Fill, Store, nullptr, false, true};
}  // namespace

void RunPrinterSetupDialog(HWND owner) {
    RunButtonDialog(owner, IDD_PRINTER_SETUP, Buttons, 0);
}
