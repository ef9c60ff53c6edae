// An FTP server's account in the settings: implementation
#include "settings/ftp_account.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "settings/protect_platform.h"
#include "settings/settings.h"

namespace {
// Keeps an FTP server's user and password in the settings, the password as protected bytes written
// in hexadecimal. Storing lower-cases the host into a section name, protects the password, then
// writes the user and, only if protection succeeded, the password. Reading turns the default
// "NULL" into empty text and passes a password through UnprotectFtpPassword, which tells the two
// stored forms apart by the prefix. BlobSize is (1024 - 8) / 2 = 508 bytes, whose 1016 digits fit
// a stored value with prefix and terminator.
constexpr int BlobSize = (FtpAccount::StoredPasswordSize - 8) / 2;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void CopyCut(char* out, int size, const char* text) {
    if (size <= 0) return;
    std::snprintf(out, static_cast<std::size_t>(size), "%s", text ? text : "");
}
}  // namespace

int IsFtpAccount(const char* server) {
    if (!server || !server[0]) return 0;
    char stored[FtpAccount::StoredPasswordSize];
    ReadSetting("Password", "NULL", server, SettingsBaseName, stored, sizeof stored);
    return stored[0] && std::strcmp(stored, "NULL") != 0;
}

void ReadFtpUser(const char* server, char* out, int size) {
    char value[FtpAccount::FieldSize];
    ReadSetting("User", "NULL", server, SettingsBaseName, value, sizeof value);
    CopyCut(out, size, std::strcmp(value, "NULL") == 0 || !IsFtpAccount(server) ? "" : value);
}

void ReadFtpPassword(const char* server, char* out, int size) {
    char stored[FtpAccount::StoredPasswordSize];
    ReadSetting("Password", "NULL", server, SettingsBaseName, stored, sizeof stored);
    const char* value = std::strcmp(stored, "NULL") == 0 ? "" : stored;
    UnprotectFtpPassword(value, out, size);
    // The earlier shifted form is stored again in the protected form, now
    // that it has been read (where the platform cannot protect, it stays; a
    // value cut by the buffer is left as it is).
    const std::size_t prefix = std::strlen(FtpAccount::ProtectedPrefix);
    if (value[0] && std::strncmp(value, FtpAccount::ProtectedPrefix, prefix) != 0 && size > 0 &&
        std::strlen(out) == std::strlen(value)) {
        char protectedForm[FtpAccount::StoredPasswordSize];
        if (ProtectFtpPassword(out, protectedForm, sizeof protectedForm))
            WriteSetting("Password", server, SettingsBaseName, protectedForm);
        std::memset(protectedForm, 0, sizeof protectedForm);
    }
    std::memset(stored, 0, sizeof stored);
}

int ProtectFtpPassword(const char* password, char* out, int size) {
    unsigned char blob[BlobSize];
    const int n = PlatformProtect(password, static_cast<int>(std::strlen(password)), blob, sizeof blob);
    const int prefix = static_cast<int>(std::strlen(FtpAccount::ProtectedPrefix));
    // Checked before out is touched, so a failure leaves out unchanged. With 508 bytes the need is
    // 6 + 1016 + 1 = 1023.
    if (n <= 0 || prefix + 2 * n + 1 > size) return 0;
    std::memcpy(out, FtpAccount::ProtectedPrefix, static_cast<std::size_t>(prefix));
    static const char Digits[] = "0123456789ABCDEF";
    for (int i = 0; i < n; ++i) {
        out[prefix + 2 * i] = Digits[blob[i] >> 4];
        out[prefix + 2 * i + 1] = Digits[blob[i] & 15];
    }
    out[prefix + 2 * n] = 0;
    return 1;
}

void UnprotectFtpPassword(const char* stored, char* out, int size) {
    if (size <= 0) return;
    // Set first, so that each early return below leaves an empty password.
    out[0] = 0;
    if (!stored) return;
    const std::size_t prefix = std::strlen(FtpAccount::ProtectedPrefix);
    if (std::strncmp(stored, FtpAccount::ProtectedPrefix, prefix) == 0) {
        const char* hex = stored + prefix;
        const std::size_t digits = std::strlen(hex);
        // Two digits make one byte, and the upper limit keeps the loop inside blob.
        if (digits % 2 || digits / 2 > BlobSize) return;
        unsigned char blob[BlobSize];
        for (std::size_t i = 0; i < digits / 2; ++i) {
            const int high = HexValue(hex[2 * i]);
            const int low = HexValue(hex[2 * i + 1]);
            if (high < 0 || low < 0) return;
            blob[i] = static_cast<unsigned char>(high * 16 + low);
        }
        if (PlatformUnprotect(blob, static_cast<int>(digits / 2), out, size) < 0) out[0] = 0;
        return;
    }
    // The earlier form: every code shifted up by the offset.
    int n = 0;
    // Stops at size - 1 to leave room for the terminator; a stored 'f' (102) gives 'a' (97).
    for (; stored[n] && n < size - 1; ++n)
        out[n] = static_cast<char>(static_cast<unsigned char>(stored[n]) - FtpAccount::ShiftOffset);
    out[n] = 0;
}

namespace {
// The host in lower case, cut to the field.
void LowerHost(const char* host, char* out) {
    int n = 0;
    for (; host[n] && n < FtpAccount::FieldSize - 1; ++n)
        out[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(host[n])));
    out[n] = 0;
}
}  // namespace

void StoreFtpLastServer(const char* host) {
    if (!host || !host[0]) return;
    char server[FtpAccount::FieldSize];
    LowerHost(host, server);
    WriteSetting(FtpAccount::LastServerKey, FtpAccount::LastSection, SettingsBaseName, server);
}

void StoreFtpLastMode(int text) {
    WriteSetting(FtpAccount::LastModeKey, FtpAccount::LastSection, SettingsBaseName,
                 text ? "ascii" : "binary");
}

void ReadFtpLastChoice(char* server, int size, int* text) {
    char value[FtpAccount::FieldSize];
    ReadSetting(FtpAccount::LastServerKey, "NULL", FtpAccount::LastSection, SettingsBaseName, value,
                sizeof value);
    CopyCut(server, size, std::strcmp(value, "NULL") == 0 ? "" : value);
    ReadSetting(FtpAccount::LastModeKey, "NULL", FtpAccount::LastSection, SettingsBaseName, value,
                sizeof value);
    if (text) *text = std::strcmp(value, "ascii") == 0 ? 1 : 0;
}

int StoreFtpAccount(const char* host, const char* user, const char* password) {
    if (!host || !host[0]) return 0;
    char section[FtpAccount::FieldSize];
    LowerHost(host, section);
    char stored[FtpAccount::StoredPasswordSize];
    const int protectedOk = ProtectFtpPassword(password ? password : "", stored, sizeof stored);
    WriteSetting("User", section, SettingsBaseName, user ? user : "");
    if (!protectedOk) return 0;
    return WriteSetting("Password", section, SettingsBaseName, stored) ? 1 : 0;
}
