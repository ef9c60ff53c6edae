#include "comms/cztphantom.h"

#include <cstdio>
#include <cstring>

#include "comms/channel_messages.h"
#include "comms/login_line.h"
#include "settings/settings.h"

namespace {
constexpr int PortSize = 20;
}

int CZtPhantom::ReadPortSetting(const char* host) {
    char text[PortSize];
    ReadSetting("Port", "NULL", "Tcp", SettingsBaseName, text, sizeof text);
    const int port = PortFromText(text);
    if (port) return port;
    // A missing value reads as "NULL" from the INI file and as empty from the
    // registry, and choosing the socket method in the Mode menu stores "0":
    // each says that no port is set yet.
    const int unset = !text[0] || std::strcmp(text, "NULL") == 0 || std::strcmp(text, "0") == 0;
    char message[200];
    if (unset) {
        std::snprintf(message, sizeof message,
                      "Unable to connect - (%s)\rNo port is set: the \"Port\" setting (Connect > Remote "
                      "System...) needs a number from 1 to 65535.",
                      host ? host : "");
    } else {
        std::snprintf(
            message, sizeof message,
            "Unable to connect - (%s)\rThe \"Port\" setting \"%s\" is not a port: it needs a number "
            "from 1 to 65535.",
            host ? host : "", text);
    }
    if (View) View->ShowMessage(message, "Connection Failed!", 0);
    ToldFailure = 1;
    return 0;
}

int CZtPhantom::Connect(const char* host) {
    const int port = ReadPortSetting(host);
    if (!port) return 0;
    return ConnectTo(host, port);
}

int CZtPhantom::ConnectVia(const char* host, int port, const char* user) {
    // No valid port of the host's own: the "Port" setting's, reported by
    // name when it names none.
    if (!IsValidPort(port)) port = ReadPortSetting(host);
    if (!port) return 0;
    if (!OpenCopied(host, port)) return 0;
    SendLoginLine(nullptr, user && user[0] ? user : nullptr);
    return 1;
}
