// ReadSetting and WriteSetting: the choice of back end and the addressing of
// each; the operating system is reached through settings_platform.h.
#include "settings/settings.h"

#include <cstdio>
#include <cstring>

#include "settings/ini_text.h"
#include "settings/program_key_name.h"
#include "settings/settings_platform.h"

namespace {

// Registry path "SOFTWARE\<program>\<section>"; 0 when it does not fit.
int RegistryPath(const char* section, char* path, std::size_t size) {
    char program[ProgramKeyNameMax + 1];
    ProgramKeyName(program, sizeof program);
    int n = std::snprintf(path, size, "SOFTWARE\\%s\\%s", program, section);
    return n > 0 && static_cast<std::size_t>(n) < size;
}

// The INI file name "<base>.INI"; 0 when it does not fit.
int IniFileName(const char* base, char* name, std::size_t size) {
    int n = std::snprintf(name, size, "%s.INI", base ? base : "");
    return n > 0 && static_cast<std::size_t>(n) < size;
}

// Registry keys are at most 255 characters per name; the whole path stays
// well inside this.
constexpr std::size_t PathSize = 600;

}  // namespace

int SettingsBackendForVersion(unsigned long version) {
    if ((version & 0x80000000ul) == 0) return SettingsRegistryNt;
    unsigned long major = version & 0xFF;
    unsigned long minor = (version >> 8) & 0xFF;
    return major * 256 + minor >= 0x35F ? SettingsRegistry395 : SettingsIniFile;
}

int SettingsBackend() {
    return SettingsBackendForVersion(PlatformVersionWord());
}

void ProgramKeyName(char* out, std::size_t size) {
    ProgramKeyNameFromCommandLine(PlatformCommandLine(), out, size);
}

unsigned ReadSetting(const char* key, const char* defaultText, const char* section, const char* base,
                     char* buffer, unsigned size) {
    return ReadSettingFrom(SettingsBackend(), key, defaultText, section, base, buffer, size);
}

int WriteSetting(const char* key, const char* section, const char* base, const char* value) {
    return WriteSettingTo(SettingsBackend(), key, section, base, value);
}

unsigned ReadSettingFrom(int backend, const char* key, const char* defaultText, const char* section,
                         const char* base, char* buffer, unsigned size) {
    if (!buffer || size == 0) return 0;
    buffer[0] = 0;
    if (backend != SettingsIniFile) {
        char path[PathSize];
        if (!key || !section || !RegistryPath(section, path, sizeof path)) return 0;
        PlatformRegistryRead(path, key, buffer, size);
        return static_cast<unsigned>(std::strlen(buffer));
    }
    char file[PathSize];
    if (!IniFileName(base, file, sizeof file)) return 0;
    // Without a section and a key the profile API would list names instead;
    // a setting read gives the default.
    if (!section || !key) return IniGetString({}, nullptr, nullptr, defaultText, buffer, size);
    return PlatformProfileRead(file, section, key, defaultText, buffer, size);
}

int WriteSettingTo(int backend, const char* key, const char* section, const char* base, const char* value) {
    if (backend != SettingsIniFile) {
        // The flush call has nothing to do here; anything else short of a full
        // key, section and value changes nothing either.
        if (!key && !section && !value) return 1;
        char path[PathSize];
        if (!key || !section || !value || !RegistryPath(section, path, sizeof path)) return 0;
        return PlatformRegistryWrite(path, key, value);
    }
    char file[PathSize];
    if (!IniFileName(base, file, sizeof file)) return 0;
    if (!IniWritable(section, key, value)) return 0;
    return PlatformProfileWrite(file, section, key, value);
}

int SetSettingsDirectory(const char* dir) {
    return PlatformSetSettingsDirectory(dir);
}
