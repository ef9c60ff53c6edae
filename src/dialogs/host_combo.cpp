// FillHostCombo: implementation
#include "dialogs/host_combo.h"

#include "settings/connect_settings.h"

void FillHostCombo(HWND combo) {
    ConnectHosts hosts;
    ReadConnectHosts(&hosts);
    for (unsigned i = 0; i < hosts.Count; ++i)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(hosts.Listed[i]));
    if (hosts.Edit[0]) SetWindowTextA(combo, hosts.Edit);
    // The dialogs take at most ConnectHostSize - 1 characters of the text.
    SendMessageA(combo, CB_LIMITTEXT, ConnectHostSize - 1, 0);
}
