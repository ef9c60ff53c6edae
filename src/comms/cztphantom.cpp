#include "comms/cztphantom.h"

#include "comms/login_line.h"
#include "settings/settings.h"

namespace {
constexpr int PortSize = 20;
}

int CZtPhantom::Connect(const char* host) {
    char port[PortSize];
    ReadSetting("Port", "NULL", "Tcp", SettingsBaseName, port, sizeof port);
    return ConnectTo(host, PortFromText(port));
}

int CZtPhantom::ConnectVia(const char* host, int port, const char* user) {
    if (!OpenCopied(host, port)) return 0;
    SendLoginLine(nullptr, user && user[0] ? user : nullptr);
    return 1;
}
