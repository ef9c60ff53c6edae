// The About box's texts: the query of a value in the program's version
// block, what a control shows for a key looked up there, and the
// operating-system line.
#pragma once

#include <cstddef>

// The string table the About box reads: US English, Windows Latin-1.
constexpr const char* AboutStringTable = "\\StringFileInfo\\040904E4\\";

// The query path of key in that table, cut to size - 1 characters.
void AboutQueryPath(const char* key, char* out, std::size_t size);

// What a control shows for its key: the value found, or "Error <code>" with
// the system's last error code when the lookup failed (value null).
void AboutValueText(const char* value, unsigned long lastError, char* out, std::size_t size);

// The operating-system line for the version the system reports: the NT
// family with its build number, other systems from major version 4 on as
// Windows 95, and older ones as Win32s with the low 15 bits of the build.
void AboutSystemLine(int ntFamily, unsigned major, unsigned minor, unsigned long build, char* out,
                     std::size_t size);
