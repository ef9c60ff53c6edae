// The connection values of a host: see host_connection.h.
#include "settings/host_connection.h"

#include <cstdio>
#include <cstring>

#include "settings/settings.h"

namespace {
constexpr unsigned NameSize = 20;
constexpr const char* Defaults = "Tcp";

// A host's own value, or empty. Read with an empty default, so that the INI
// file and the registry both give empty for a value never stored.
void ReadOwn(const char* host, const char* key, char* out, unsigned size) {
    out[0] = 0;
    if (host && host[0]) ReadSetting(key, "", host, SettingsBaseName, out, size);
}

void ReadDefault(const char* key, char* out, unsigned size) {
    ReadSetting(key, "NULL", Defaults, SettingsBaseName, out, size);
}
}  // namespace

const char* MethodName(ConnectMethod method) {
    if (method == ConnectMethod::Ssh) return "ssh";
    return method == ConnectMethod::Socket ? "socket" : "telnet";
}

const char* MethodLabel(ConnectMethod method) {
    if (method == ConnectMethod::Ssh) return "SSH";
    return method == ConnectMethod::Socket ? "Socket" : "Telnet";
}

const char* ProfileName(HostProfile profile) {
    return profile == HostProfile::Unix ? "unix" : "host";
}

const char* ProfileLabel(HostProfile profile) {
    return profile == HostProfile::Unix ? "Unix (wy50)" : "Host application";
}

int ParseMethodName(const char* text, ConnectMethod* out) {
    if (!text) return 0;
    if (std::strcmp(text, "telnet") == 0) {
        *out = ConnectMethod::Telnet;
    } else if (std::strcmp(text, "socket") == 0) {
        *out = ConnectMethod::Socket;
    } else if (std::strcmp(text, "ssh") == 0) {
        *out = ConnectMethod::Ssh;
    } else {
        return 0;
    }
    return 1;
}

int ParseProfileName(const char* text, HostProfile* out) {
    if (!text) return 0;
    if (std::strcmp(text, "host") == 0) {
        *out = HostProfile::HostApplication;
    } else if (std::strcmp(text, "unix") == 0) {
        *out = HostProfile::Unix;
    } else {
        return 0;
    }
    return 1;
}

int ParseBackspaceName(const char* text, int* del) {
    if (!text) return 0;
    if (std::strcmp(text, "del") == 0) {
        *del = 1;
    } else if (std::strcmp(text, "bs") == 0) {
        *del = 0;
    } else {
        return 0;
    }
    return 1;
}

int PortFromText(const char* text) {
    constexpr int PortDigits = 20;
    if (!text) return 0;
    int i = 0;
    while (i < PortDigits && text[i] == ' ') ++i;
    long value = 0;
    int digits = 0;
    for (; i < PortDigits && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
        if (value > 65535) return 0;
    }
    while (i < PortDigits && text[i] == ' ') ++i;
    if (digits == 0 || (i < PortDigits && text[i] != 0)) return 0;
    return IsValidPort(static_cast<int>(value)) ? static_cast<int>(value) : 0;
}

int ParsePortText(const char* text, int* port) {
    if (!text || !text[0]) return 0;
    long value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return 0;
        value = value * 10 + (*p - '0');
        if (value > 65535) return 0;
    }
    if (value < 1) return 0;
    *port = static_cast<int>(value);
    return 1;
}

void ReadHostConnection(const char* host, HostConnection* out, const ConnectMethod* method) {
    if (!out) return;
    *out = HostConnection{};
    char value[HostUserSize];

    ReadOwn(host, "Method", value, NameSize);
    if (method) {
        out->Method = *method;
    } else if (!ParseMethodName(value, &out->Method)) {
        ReadDefault("Method", value, NameSize);
        if (!ParseMethodName(value, &out->Method)) out->Method = ConnectMethod::Telnet;
    }

    ReadOwn(host, "Port", value, NameSize);
    if (!ParsePortText(value, &out->Port)) {
        if (out->Method == ConnectMethod::Socket) {
            // The plain socket's port of "Tcp"; 0 when it names none, which
            // the channel reports naming the setting.
            ReadDefault("Port", value, NameSize);
            out->Port = PortFromText(value);
        } else if (out->Method == ConnectMethod::Ssh) {
            // SSH's own section, as the SSH channel reads it.
            ReadSetting("Port", "NULL", "Ssh", SettingsBaseName, value, NameSize);
            out->Port = PortFromText(value);
            if (!out->Port) out->Port = SshDefaultPort;
        } else {
            out->Port = TelnetDefaultPort;
        }
    }

    ReadOwn(host, "LoginUser", out->User, sizeof out->User);
    ReadOwn(host, "KeyFile", out->KeyFile, sizeof out->KeyFile);

    ReadOwn(host, "Profile", value, NameSize);
    if (!ParseProfileName(value, &out->Profile)) {
        ReadDefault("Profile", value, NameSize);
        if (!ParseProfileName(value, &out->Profile)) out->Profile = HostProfile::HostApplication;
    }

    ReadOwn(host, "Backspace", value, NameSize);
    if (!ParseBackspaceName(value, &out->BackspaceDel)) {
        ReadDefault("Backspace", value, NameSize);
        if (!ParseBackspaceName(value, &out->BackspaceDel))
            out->BackspaceDel = ProfileBackspaceDel(out->Profile);
    }
}

// A value equal to every host's is stored empty: the host then follows
// every host's value when that changes, as a host never stored does.
void StoreHostConnection(const char* host, const HostConnection& conn) {
    if (!host || !host[0]) return;
    HostConnection all;
    ReadHostConnection(nullptr, &all, &conn.Method);
    ConnectMethod allMethod = ConnectMethod::Telnet;
    char value[HostUserSize];
    ReadDefault("Method", value, NameSize);
    if (!ParseMethodName(value, &allMethod)) allMethod = ConnectMethod::Telnet;
    ReadDefault("User", value, sizeof value);

    char port[NameSize];
    std::snprintf(port, sizeof port, "%d", conn.Port);
    auto own = [](int differs, const char* text) { return differs ? text : ""; };
    WriteSetting("Method", host, SettingsBaseName, own(conn.Method != allMethod, MethodName(conn.Method)));
    WriteSetting("Port", host, SettingsBaseName, own(conn.Port != all.Port, port));
    WriteSetting("LoginUser", host, SettingsBaseName, own(std::strcmp(conn.User, value) != 0, conn.User));
    WriteSetting("KeyFile", host, SettingsBaseName, conn.KeyFile);
    WriteSetting("Profile", host, SettingsBaseName,
                 own(conn.Profile != all.Profile, ProfileName(conn.Profile)));
    WriteSetting("Backspace", host, SettingsBaseName,
                 own(conn.BackspaceDel != all.BackspaceDel, conn.BackspaceDel ? "del" : "bs"));
}

void StoreProfileForAllHosts(HostProfile profile, int backspaceDel) {
    WriteSetting("Profile", Defaults, SettingsBaseName, ProfileName(profile));
    WriteSetting("Backspace", Defaults, SettingsBaseName, backspaceDel ? "del" : "bs");
}

void DescribeConnection(const char* host, const HostConnection& conn, char* out, int size) {
    if (!out || size <= 0) return;
    if (conn.Profile == HostProfile::HostApplication) {
        std::snprintf(out, static_cast<std::size_t>(size), "%s - %s %d", host ? host : "",
                      MethodLabel(conn.Method), conn.Port);
    } else {
        std::snprintf(out, static_cast<std::size_t>(size), "%s - %s %d - %s", host ? host : "",
                      MethodLabel(conn.Method), conn.Port, ProfileLabel(conn.Profile));
    }
}

void EncodeConnection(const HostConnection& conn, char* out, int size) {
    if (!out || size <= 0) return;
    std::snprintf(out, static_cast<std::size_t>(size), "%s %d %s %s %s", MethodName(conn.Method), conn.Port,
                  ProfileName(conn.Profile), conn.BackspaceDel ? "del" : "bs", conn.User);
}

// Four words and the rest of the line: the user, which may hold blanks.
int DecodeConnection(const char* text, HostConnection* out) {
    if (!text || !out) return 0;
    char words[4][NameSize] = {};
    const char* p = text;
    for (auto& word : words) {
        std::size_t n = 0;
        while (*p && *p != ' ') {
            if (n + 1 >= NameSize) return 0;
            word[n++] = *p++;
        }
        if (*p != ' ') return 0;
        ++p;
    }
    HostConnection conn;
    if (!ParseMethodName(words[0], &conn.Method) || !ParsePortText(words[1], &conn.Port) ||
        !ParseProfileName(words[2], &conn.Profile) || !ParseBackspaceName(words[3], &conn.BackspaceDel))
        return 0;
    std::snprintf(conn.User, sizeof conn.User, "%s", p);
    *out = conn;
    return 1;
}
