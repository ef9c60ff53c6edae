// The connect dialogs' connection fields: see connection_fields.h.
#include "dialogs/connection_fields.h"

#include <commdlg.h>
#include <cstdio>
#include <iterator>

#include "dialogs/resource_ids.h"
#include "settings/connect_settings.h"

namespace {
// The lists' items, in the order of the values they stand for.
constexpr ConnectMethod Methods[] = {ConnectMethod::Telnet, ConnectMethod::Socket, ConnectMethod::Ssh};
constexpr HostProfile Profiles[] = {HostProfile::HostApplication, HostProfile::Unix};
constexpr const char* BackspaceItems[] = {"BS", "DEL"};  // index: BackspaceDel

void AddItem(HWND dialog, int id, const char* text) {
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

int Selected(HWND dialog, int id) {
    const LRESULT i = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    return i == CB_ERR ? 0 : static_cast<int>(i);
}

int MethodIndex(ConnectMethod method) {
    for (int i = 0; i < static_cast<int>(std::size(Methods)); ++i)
        if (Methods[i] == method) return i;
    return 0;
}

ConnectMethod SelectedMethod(HWND dialog) {
    const int i = Selected(dialog, IDC_CONN_METHOD);
    return i >= 0 && i < static_cast<int>(std::size(Methods)) ? Methods[i] : Methods[0];
}

void ShowConnection(HWND dialog, const HostConnection& conn) {
    SendDlgItemMessageA(dialog, IDC_CONN_METHOD, CB_SETCURSEL, static_cast<WPARAM>(MethodIndex(conn.Method)),
                        0);
    SendDlgItemMessageA(dialog, IDC_CONN_PROFILE, CB_SETCURSEL, conn.Profile == HostProfile::Unix ? 1 : 0, 0);
    SendDlgItemMessageA(dialog, IDC_CONN_BACKSPACE, CB_SETCURSEL, conn.BackspaceDel ? 1 : 0, 0);
    char port[SocketPortSize];
    std::snprintf(port, sizeof port, "%d", conn.Port);
    SetDlgItemTextA(dialog, IDC_SOCKET_PORT, port);
    // A host without a login user of its own logs in as every host does (an
    // SSH host without one as the "Ssh" section's user, which the channel reads).
    if (conn.User[0] || conn.Method == ConnectMethod::Ssh) {
        SetDlgItemTextA(dialog, IDC_SOCKET_USER, conn.User);
    } else {
        char port[SocketPortSize], user[SocketUserSize];
        ReadSocketLogin(port, user);
        SetDlgItemTextA(dialog, IDC_SOCKET_USER, user);
    }
    SetDlgItemTextA(dialog, IDC_CONN_KEY_FILE, conn.KeyFile);
}
}  // namespace

void FillConnectionFields(HWND dialog, const char* host) {
    for (ConnectMethod m : Methods) AddItem(dialog, IDC_CONN_METHOD, MethodLabel(m));
    for (HostProfile p : Profiles) AddItem(dialog, IDC_CONN_PROFILE, ProfileLabel(p));
    for (const char* b : BackspaceItems) AddItem(dialog, IDC_CONN_BACKSPACE, b);
    // No longer than the readers of the settings take back.
    SendDlgItemMessageA(dialog, IDC_SOCKET_PORT, EM_LIMITTEXT, SocketPortSize - 1, 0);
    SendDlgItemMessageA(dialog, IDC_SOCKET_USER, EM_LIMITTEXT, SocketUserSize - 1, 0);
    SendDlgItemMessageA(dialog, IDC_CONN_KEY_FILE, EM_LIMITTEXT, HostKeyFileSize - 1, 0);
    HostConnection conn;
    ReadHostConnection(host, &conn);
    ShowConnection(dialog, conn);
}

void ShowPickedHost(HWND dialog, int hostId) {
    const LRESULT i = SendDlgItemMessageA(dialog, hostId, CB_GETCURSEL, 0, 0);
    if (i == CB_ERR) return;
    const LRESULT length = SendDlgItemMessageA(dialog, hostId, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == CB_ERR || length >= static_cast<LRESULT>(ConnectHostSize)) return;
    char host[ConnectHostSize];
    SendDlgItemMessageA(dialog, hostId, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(host));
    HostConnection conn;
    ReadHostConnection(host, &conn);
    ShowConnection(dialog, conn);
}

void ShowMethodPort(HWND dialog, int hostId) {
    char host[ConnectHostSize];
    GetDlgItemTextA(dialog, hostId, host, sizeof host);
    const ConnectMethod method = SelectedMethod(dialog);
    HostConnection conn;
    ReadHostConnection(host, &conn, &method);
    char port[SocketPortSize];
    std::snprintf(port, sizeof port, "%d", conn.Port);
    SetDlgItemTextA(dialog, IDC_SOCKET_PORT, port);
}

void ReadConnectionFields(HWND dialog, HostConnection* conn, int* allHosts) {
    *conn = HostConnection{};
    conn->Method = SelectedMethod(dialog);
    conn->Profile = Profiles[Selected(dialog, IDC_CONN_PROFILE) ? 1 : 0];
    conn->BackspaceDel = Selected(dialog, IDC_CONN_BACKSPACE) ? 1 : 0;
    char port[SocketPortSize];
    GetDlgItemTextA(dialog, IDC_SOCKET_PORT, port, sizeof port);
    // A port that is no number: the socket reads it as it always has; Telnet
    // keeps its port 23, SSH its 22.
    if (!ParsePortText(port, &conn->Port))
        conn->Port = conn->Method == ConnectMethod::Socket ? PortFromText(port)
                     : conn->Method == ConnectMethod::Ssh  ? SshDefaultPort
                                                           : TelnetDefaultPort;
    GetDlgItemTextA(dialog, IDC_SOCKET_USER, conn->User, sizeof conn->User);
    GetDlgItemTextA(dialog, IDC_CONN_KEY_FILE, conn->KeyFile, sizeof conn->KeyFile);
    *allHosts = IsDlgButtonChecked(dialog, IDC_CONN_ALL_HOSTS) == BST_CHECKED;
}

// Every host's profile first: the host's own then equals it, and is stored
// empty.
void StoreConnectionFields(const char* host, const HostConnection& conn, int allHosts) {
    if (allHosts) StoreProfileForAllHosts(conn.Profile, conn.BackspaceDel);
    StoreHostConnection(host, conn);
}

// The file chooser opens on the field's file; a file chosen replaces it,
// Cancel keeps it.
void BrowseKeyFile(HWND dialog) {
    char path[HostKeyFileSize] = {};
    GetDlgItemTextA(dialog, IDC_CONN_KEY_FILE, path, sizeof path);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dialog;
    ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrTitle = "SSH Key File";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (GetOpenFileNameA(&ofn)) SetDlgItemTextA(dialog, IDC_CONN_KEY_FILE, path);
}
