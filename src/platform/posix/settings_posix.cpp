// The settings store on POSIX: no registry, the INI files in the per-user
// configuration directory, read and changed by the portable INI engine.
#include <string>

#include "platform/posix/settings_files.h"
#include "settings/ini_text.h"
#include "settings/settings_platform.h"

namespace {

std::string IniPath(const std::string& dir, const char* fileName) {
    return dir + "/" + fileName;
}

}  // namespace

// Bit 31 set and version 3.10: the answer that selects the INI file.
unsigned long PlatformVersionWord() {
    return 0x80000A03ul;
}

const char* PlatformCommandLine() {
    return "";
}

int PlatformRegistryRead(const char* keyPath, const char* name, char* buffer, unsigned size) {
    (void)keyPath;
    (void)name;
    if (buffer && size) buffer[0] = 0;
    return 0;
}

int PlatformRegistryWrite(const char* keyPath, const char* name, const char* text) {
    (void)keyPath;
    (void)name;
    (void)text;
    return 0;
}

// A file that is missing or cannot be read gives the defaults.
unsigned PlatformProfileRead(const char* fileName, const char* section, const char* key,
                             const char* defaultText, char* buffer, unsigned size) {
    std::string text;
    std::string dir = SettingsFilesDirectory();
    if (!dir.empty()) ReadSettingsFile(IniPath(dir, fileName), &text);
    return IniGetString(text, section, key, defaultText, buffer, size);
}

// Every write goes to the disk at once, so the flush call has nothing left to
// do. A file that exists but cannot be read is never replaced: its settings
// would be lost.
int PlatformProfileWrite(const char* fileName, const char* section, const char* key, const char* value) {
    if (!section && !key && !value) return 1;
    std::string dir = SettingsFilesDirectory();
    if (dir.empty()) return 0;
    std::string path = IniPath(dir, fileName);
    std::string text;
    if (ReadSettingsFile(path, &text) == ReadResult::Failed) return 0;
    std::string changed = text;
    if (!IniSetString(&changed, section, key, value)) return 0;
    if (changed == text) return 1;
    return ReplaceSettingsFile(dir, path, changed);
}

int PlatformSetSettingsDirectory(const char* dir) {
    SetSettingsFilesDirectory(dir);
    return 1;
}
