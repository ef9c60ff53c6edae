// The settings store: text values addressed by section and key, kept in the
// registry of the current user or in an INI file, whichever the platform
// offers (SettingsBackend). The two back ends differ on purpose, and callers
// rely on it:
//
//   case                         registry              INI file
//   missing key or value         empty text            the default
//   value of size chars or more  empty text            cut to size - 1 chars
//   flush call (all names null)  changes nothing       writes pending changes
//
// Nothing is cached: every read asks the back end, and a value written is
// seen by the next read. A failed read gives the back end's missing-value
// answer; a failed write is lost and leaves the stored settings as they were.
#pragma once

#include <cstddef>

// The three answers of SettingsBackend.
constexpr int SettingsIniFile = 0;
constexpr int SettingsRegistryNt = 1;
constexpr int SettingsRegistry395 = 2;

// The back end for a version word as GetVersion gives it: the registry on the
// NT family (bit 31 clear) and from version 3.95 on (major x 256 + minor at
// least 0x35F), else the INI file.
int SettingsBackendForVersion(unsigned long version);

// The back end of this system: SettingsIniFile, SettingsRegistryNt or
// SettingsRegistry395.
int SettingsBackend();

// The program key name of this process (see settings/program_key_name.h).
void ProgramKeyName(char* out, std::size_t size);

// The value of key in section into buffer (size bytes, at most size - 1
// characters). The INI back end uses the file "<base>.INI" and gives
// defaultText for a missing key; the registry back end uses the key
// "SOFTWARE\<program key name>\<section>" of the current user and ignores
// base and defaultText. Returns the number of characters read.
unsigned ReadSetting(const char* key, const char* defaultText, const char* section, const char* base,
                     char* buffer, unsigned size);

// Stores value under key in section. With key, section and value all null it
// only flushes the INI file of base. Returns 1 on success, 0 when the value
// was not stored (also for text that the INI file cannot hold on one line).
int WriteSetting(const char* key, const char* section, const char* base, const char* value);

// ReadSetting and WriteSetting on the back end named (SettingsIniFile or a
// registry answer) instead of the one of this system; where a platform has
// no registry, the registry back end stores nothing and reads empty texts.
unsigned ReadSettingFrom(int backend, const char* key, const char* defaultText, const char* section,
                         const char* base, char* buffer, unsigned size);
int WriteSettingTo(int backend, const char* key, const char* section, const char* base, const char* value);

// The directory of the INI files from now on (tests, the headless tool's
// --config); null returns to the platform's place. 1 when it takes effect.
int SetSettingsDirectory(const char* dir);

// The base name every caller passes: the settings file is RIZIZU.INI.
constexpr const char* SettingsBaseName = "RIZIZU";
