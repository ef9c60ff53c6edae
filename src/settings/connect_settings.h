// What the connection dialogs read and store: the hosts their combo boxes
// offer (section "MRU", File1 to File9), the plain-socket login's port and
// user name (section "Tcp"), and which of the two dialogs the connection
// method calls for.
//
// Section "MRU" is read with the default "NULL" like every other setting, so
// with the INI file a missing value is offered as the host "NULL"; with the
// registry it is empty and skipped. It is not where the recently-used list
// of the Connect menu lives (settings/mru.h).
#pragma once

// Read sizes, terminating zero included: what the readers of these settings
// take back, and so the most the dialogs let the user type.
constexpr unsigned ConnectHostSize = 100;
constexpr unsigned ConnectHostsMax = 9;
constexpr unsigned SocketPortSize = 20;
constexpr unsigned SocketUserSize = 100;

struct ConnectHosts {
    char Listed[ConnectHostsMax][ConnectHostSize];  // the non-empty values of File1..File9, in order
    unsigned Count;
    char Edit[ConnectHostSize];  // File1 for the edit field; empty: the field is left as it is
};

// The hosts for a combo box: File1 to File9 of "MRU", an empty value skipped
// (the ones after it are still read); then File1 again for the edit field.
void ReadConnectHosts(ConnectHosts* out);

// 1 when "Method" of "Tcp" is exactly "socket": the Socket Connect dialog;
// anything else (missing, "telnet") is the Connect dialog.
int MethodUsesSocketConnect();

// "Port" and "User" of "Tcp" into port (SocketPortSize bytes) and user
// (SocketUserSize bytes), default "NULL".
void ReadSocketLogin(char* port, char* user);

// Stores what Socket Connect confirmed: "Port", then "User", unchanged (an
// empty text is stored as empty).
void StoreSocketLogin(const char* port, const char* user);
