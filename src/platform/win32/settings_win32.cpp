// The settings store on Windows: the registry of the current user and the
// profile API. An INI file given without a directory lies in the Windows
// directory, unless SetSettingsDirectory named one.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "settings/settings_platform.h"

namespace {

std::string DirectoryOverride;

// The name handed to the profile API.
std::string ProfilePath(const char* fileName) {
    if (DirectoryOverride.empty()) return fileName;
    std::string path = DirectoryOverride;
    if (path.back() != '\\' && path.back() != '/') path += '\\';
    return path + fileName;
}

constexpr REGSAM ReadAccess = 0x20019;   // KEY_READ
constexpr REGSAM WriteAccess = 0xF003F;  // KEY_ALL_ACCESS

}  // namespace

unsigned long PlatformVersionWord() {
    return GetVersion();
}

const char* PlatformCommandLine() {
    const char* line = GetCommandLineA();
    return line ? line : "";
}

// The value is queried into the whole buffer. A value stored without its NUL
// that fills the buffer has no room left for the terminator, so it counts as
// too long, like one the query refuses.
int PlatformRegistryRead(const char* keyPath, const char* name, char* buffer, unsigned size) {
    if (!buffer || size == 0) return 0;
    buffer[0] = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, ReadAccess, &key) != ERROR_SUCCESS) return 0;
    DWORD type = 0;
    DWORD length = size;
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &length);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        buffer[0] = 0;
        return 0;
    }
    if (length > 0 && buffer[length - 1] == 0) --length;
    if (length >= size) {
        buffer[0] = 0;
        return 0;
    }
    buffer[length] = 0;
    return 1;
}

int PlatformRegistryWrite(const char* keyPath, const char* name, const char* text) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, WriteAccess, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return 0;
    }
    LONG rc = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>(std::strlen(text)));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

unsigned PlatformProfileRead(const char* fileName, const char* section, const char* key,
                             const char* defaultText, char* buffer, unsigned size) {
    if (!buffer || size == 0) return 0;
    buffer[0] = 0;
    return GetPrivateProfileStringA(section, key, defaultText, buffer, size, ProfilePath(fileName).c_str());
}

// The flush call of the profile API always answers FALSE; it is not a
// failure, so it counts as done.
int PlatformProfileWrite(const char* fileName, const char* section, const char* key, const char* value) {
    if (!section && !key && !value) {
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, ProfilePath(fileName).c_str());
        return 1;
    }
    return WritePrivateProfileStringA(section, key, value, ProfilePath(fileName).c_str()) != 0;
}

// The registry is not affected: it stays the store on every supported
// Windows; only INI files move.
int PlatformSetSettingsDirectory(const char* dir) {
    DirectoryOverride = dir ? dir : "";
    return 1;
}
