// The connect dialogs' common steps: implementation.
#include "dialogs/connect_steps.h"

#include "control/czttctl.h"
#include "dialogs/connection_fields.h"
#include "dialogs/host_combo.h"
#include "dialogs/resource_ids.h"
#include "settings/connect_settings.h"

void FillHostAndFields(HWND dialog, int hostId) {
    // The combo box is filled first, because the host it then shows decides which stored values go
    // into the fields.
    FillHostCombo(GetDlgItem(dialog, hostId));
    char host[ConnectHostSize];
    GetDlgItemTextA(dialog, hostId, host, sizeof host);
    FillConnectionFields(dialog, host);
}

void FollowConnectFields(HWND dialog, int hostId, WPARAM wParam) {
    // At CBN_SELCHANGE the edit part still holds the old text, so ShowPickedHost reads the picked
    // item from the list instead.
    if (LOWORD(wParam) == hostId && HIWORD(wParam) == CBN_SELCHANGE)
        ShowPickedHost(dialog, hostId);
    else if (LOWORD(wParam) == IDC_CONN_METHOD && HIWORD(wParam) == CBN_SELCHANGE)
        ShowMethodPort(dialog, hostId);
    else if (LOWORD(wParam) == IDC_CONN_KEY_BROWSE && HIWORD(wParam) == BN_CLICKED)
        BrowseKeyFile(dialog);
}

void StoreAndConnect(HWND dialog, int hostId, CZtTCtl* controller) {
    char host[ConnectHostSize];
    GetDlgItemTextA(dialog, hostId, host, sizeof host);
    HostConnection conn;
    int allHosts = 0;
    ReadConnectionFields(dialog, &conn, &allHosts);
    // Stored before connecting, so a ConnectWith that reads the host's settings, as CZtTWCtl's
    // does for an empty key file, finds them already updated.
    StoreConnectionFields(host, conn, allHosts);
    if (controller) controller->ConnectWith(host, conn);
}
