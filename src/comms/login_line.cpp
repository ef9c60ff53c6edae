#include "comms/login_line.h"

#include <cstring>

#include "comms/czttcomm.h"
#include "settings/settings.h"

namespace {
constexpr unsigned AddressLimit = 15;
constexpr int UserSize = 100;
constexpr int TagLength = 10;
constexpr int PortDigits = 20;

// Appends text to the line as far as room allows before the final CR LF.
void Append(char* out, int* len, const char* text) {
    while (text && *text && *len < LoginLineSize - 2) out[(*len)++] = *text++;
}

// The fixed field: the setting when it is ten printable characters without
// "~" (a "~" would add a field the host service does not expect), else the
// built-in text.
void ReadLoginTag(char* tag) {
    char value[TagLength + 2];
    ReadSetting("LoginTag", "NULL", "Tcp", SettingsBaseName, value, sizeof value);
    int ok = std::strlen(value) == TagLength;
    for (int i = 0; ok && i < TagLength; ++i) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        ok = c > 0x20 && c < 0x7F && c != '~';
    }
    std::strcpy(tag, ok ? value : DefaultLoginTag);
}
}  // namespace

int BuildLoginLine(CZtTComm* channel, const char* extra, char* out, const char* user) {
    std::memset(out, 0, LoginLineSize);
    char address[AddressLimit];
    address[0] = 0;
    if (channel) channel->GetLocalAddress(address, AddressLimit);
    char storedUser[UserSize];
    if (!user) {
        ReadSetting("User", "NULL", "Tcp", SettingsBaseName, storedUser, sizeof storedUser);
        user = storedUser;
    }
    char tag[TagLength + 1];
    ReadLoginTag(tag);

    int len = 0;
    Append(out, &len, address);
    Append(out, &len, "~");
    Append(out, &len, user);
    Append(out, &len, "~W~");
    Append(out, &len, tag);
    if (extra && extra[0]) {
        Append(out, &len, "~");
        Append(out, &len, extra);
    }
    out[len++] = '\r';
    out[len++] = '\n';
    return len;
}

int PortFromText(const char* text) {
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
