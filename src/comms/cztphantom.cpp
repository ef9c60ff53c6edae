/*
 * Reads the port setting as text at each connect and hands its number to ConnectTo.
 */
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
