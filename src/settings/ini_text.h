// The INI engine: reading and changing the text of an INI file with the rules
// of the Windows profile API (GetPrivateProfileStringA and
// WritePrivateProfileStringA), so that a settings file behaves the same on
// every platform.
//
// Reading:
//   - A line ends at LF; a rest of the text without any LF ends at CR.
//     Blanks (space, tab, CR, LF, VT, FF and Ctrl+Z) around a line are ignored.
//   - "[name]" starts a section; the name is what lies between "[" and the
//     first "]", taken as it stands. A line that starts with "[" but has no
//     "]" is an ordinary line.
//   - Any other line is a key: the name before the first "=", the value after
//     it, both without surrounding blanks. A line without "=" is a key without
//     a value, which reads as missing.
//   - Section and key are compared without regard to letter case (ASCII),
//     after dropping blanks around the names asked for. Only the first section
//     of a name is searched, and in it the first key of a name. An empty key
//     name finds a line that has nothing before its "=".
//   - A value enclosed in a pair of the same quote (' or ") is read without
//     the quotes.
//   - A missing key gives the default (trailing spaces dropped; null gives the
//     empty text). Whatever is given is cut to size - 1 characters and always
//     terminated.
//
// Writing changes only the lines concerned and keeps every other line as it
// is: an existing key gets the new value in its line, a new key goes after
// the last key of its section, a new section goes at the end of the text.
#pragma once

#include <string>
#include <string_view>

// The value of key in section (see above) into buffer. Returns the number of
// characters written, without the terminator; 0 when size is 0.
unsigned IniGetString(std::string_view text, const char* section, const char* key, const char* defaultText,
                      char* buffer, unsigned size);

// What WritePrivateProfileStringA does to the file's text:
//   section, key and value  set the key (creating section and key as needed);
//   value null              remove the key;
//   key null                remove the section with all its keys;
//   all three null          nothing (the flush call; there is no cache).
// Returns 1 when the request was carried out (also when it changed nothing),
// 0 when it is refused: section null with a key or value, or a name or value
// that cannot be written as one line (CR or LF anywhere, "]" in a section
// name, "=" in a key name, an empty key name, a name of blanks only).
int IniSetString(std::string* text, const char* section, const char* key, const char* value);

// Whether a section, key and value could be written as one line each; the
// rule of IniSetString, also applied before the Windows profile API, which
// would write such text unchecked and so create other sections and keys.
int IniWritable(const char* section, const char* key, const char* value);
