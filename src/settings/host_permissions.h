// The permissions a user gave a host for good ("Always allow this program for
// this host"): entries of host, service and command line in the settings.
//
// They live in section "Host Permissions" as the numbered values "Allow1",
// "Allow2", ... up to MaxEntries, without gaps: the list ends at the first
// empty value. A value is the host, the service key and the command line,
// each escaped and a blank between them. Escaped, every byte below "!" or
// above "~" and each of % " ' ; = [ ] # becomes %XX (two hexadecimal digits), so
// that no host name or command line can hold a line break, a blank, or a
// character the INI file or the registry would read otherwise; an empty text
// is written "-" (and a text "-" itself as "%2D"). One section whatever the
// host: a host name could not always be a section's or a registry key's name.
#pragma once

namespace HostPermissions {
constexpr const char* Section = "Host Permissions";
constexpr int MaxEntries = 100;
constexpr int HostSize = 100;    // the host name as the connection took it
constexpr int ServiceSize = 16;  // "program", "charts", ...
constexpr int LineSize = 256;    // a command line: at most 255 characters
constexpr int ValueSize = 3 * (HostSize + ServiceSize + LineSize) + 8;
}  // namespace HostPermissions

struct HostPermission {
    char Host[HostPermissions::HostSize];
    char Service[HostPermissions::ServiceSize];
    char Line[HostPermissions::LineSize];
};

// Entry index (0-based) into *out: 1 when read, 0 past the last entry, -1
// for a value that is no entry (it matches nothing; it can be removed).
int ReadHostPermission(int index, HostPermission* out);
// The number of entries.
int CountHostPermissions();
// Whether an entry for host (compared without case, as host names are),
// service and line (exactly) is stored.
int HasHostPermission(const char* host, const char* service, const char* line);
// Stores the entry at the end (nothing when it is there already): 1 when it
// is stored, 0 when the list is full or a text does not fit its field.
int AddHostPermission(const char* host, const char* service, const char* line);
// Removes entry index; the later ones move up. 1 when it was removed.
int RemoveHostPermission(int index);

// The escaped form of text into out (size bytes); 0 when it does not fit.
int EscapePermissionText(const char* text, char* out, int size);
// The text of an escaped form into out (size bytes); 0 for a form that is not
// one, or does not fit.
int UnescapePermissionText(const char* form, int length, char* out, int size);
