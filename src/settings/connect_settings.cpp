// The connection dialogs' settings: see connect_settings.h.
#include "settings/connect_settings.h"

#include <cstdio>
#include <cstring>

#include "settings/settings.h"

namespace {
// Moves the connection dialogs' values between fixed-size buffers and the settings store, each
// read defaulting to "NULL". ReadConnectHosts gathers the numbered MRU values through this helper,
// and the login functions work on "Port" and "User".
void ReadMruFile(unsigned long n, char* out) {
    char key[24];
    std::snprintf(key, sizeof key, "File%lu", n);
    ReadSetting(key, "NULL", "MRU", SettingsBaseName, out, ConnectHostSize);
}
}  // namespace

void ReadConnectHosts(ConnectHosts* out) {
    if (!out) return;
    out->Count = 0;
    for (unsigned long n = 1; n <= ConnectHostsMax; ++n) {
        char value[ConnectHostSize];
        ReadMruFile(n, value);
        // Count is also the next free slot: if only File2 reads empty, File3 lands in Listed[1].
        if (value[0]) std::memcpy(out->Listed[out->Count++], value, sizeof value);
    }
    // Listed[0] cannot serve here, because it holds a later host when File1 is empty.
    ReadMruFile(1, out->Edit);
}

int MethodUsesSocketConnect() {
    char method[20];
    ReadSetting("Method", "NULL", "Tcp", SettingsBaseName, method, sizeof method);
    return std::strcmp(method, "socket") == 0;
}

void ReadSocketLogin(char* port, char* user) {
    if (port) ReadSetting("Port", "NULL", "Tcp", SettingsBaseName, port, SocketPortSize);
    if (user) ReadSetting("User", "NULL", "Tcp", SettingsBaseName, user, SocketUserSize);
}

void StoreSocketLogin(const char* port, const char* user) {
    WriteSetting("Port", "Tcp", SettingsBaseName, port ? port : "");
    WriteSetting("User", "Tcp", SettingsBaseName, user ? user : "");
}
