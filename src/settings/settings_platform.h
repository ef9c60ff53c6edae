// The settings store's side of the platform seam: what ReadSetting and
// WriteSetting need from the operating system. Each platform implements these
// once (src/platform/win32, src/platform/posix).
#pragma once

// The raw version word of the system (GetVersion), from which SettingsBackend
// decides. Platforms without a registry give a value that selects the INI file.
unsigned long PlatformVersionWord();

// The process's command line as the system gives it ("" when unknown).
const char* PlatformCommandLine();

// A text value named name in the registry key keyPath of the current user.
// Reading gives the value in buffer, terminated, and returns 1; a missing key
// or value, a value that is not text and a value of size characters or more
// give the empty text and 0. Writing creates the key as needed and stores the
// text without its terminating NUL; 1 on success. Where there is no registry
// both return 0 (reading gives the empty text).
int PlatformRegistryRead(const char* keyPath, const char* name, char* buffer, unsigned size);
int PlatformRegistryWrite(const char* keyPath, const char* name, const char* text);

// The profile API on the INI file fileName (a bare name: the platform decides
// where it lies), with the rules of settings/ini_text.h. Write with section,
// key and value all null flushes pending writes.
unsigned PlatformProfileRead(const char* fileName, const char* section, const char* key,
                             const char* defaultText, char* buffer, unsigned size);
int PlatformProfileWrite(const char* fileName, const char* section, const char* key, const char* value);

// The directory that holds the INI files from now on; null or "" returns to
// the platform's own place. 1 when the platform keeps its files there.
int PlatformSetSettingsDirectory(const char* dir);
