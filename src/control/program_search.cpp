// FindProgramIn: the search of FindProgram, apart from the file system.
#include "control/program_search.h"

#include <cstdio>
#include <cstring>

namespace {
bool IsSlash(char c, int windows) {
    return c == '/' || (windows && c == '\\');
}

bool HasFolder(const char* name, int windows) {
    for (const char* p = name; *p; ++p) {
        if (IsSlash(*p, windows) || (windows && *p == ':')) return true;
    }
    return false;
}

// A full path: from the root, or (Windows) from a drive's root or a share.
bool IsFullPath(const char* path, int windows) {
    if (IsSlash(path[0], windows)) return true;
    if (!windows) return false;
    const char c = path[0];
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':' && IsSlash(path[2], 1);
}

// The name with ".exe" when it has no extension of its own (Windows starts
// name.exe for a name without one).
bool WithExtension(const char* name, int windows, char* out, int size) {
    const char* base = name;
    for (const char* p = name; *p; ++p) {
        if (IsSlash(*p, windows) || (windows && *p == ':')) base = p + 1;
    }
    const char* ext = windows && !std::strchr(base, '.') ? ".exe" : "";
    const int n = std::snprintf(out, static_cast<std::size_t>(size), "%s%s", name, ext);
    return n > 0 && n < size;
}

bool TryIn(const ProgramSearch& s, const char* folder, std::size_t length, const char* file, char* out,
           int size) {
    if (length == 0) return false;
    char dir[ProgramPathSize];
    if (length >= sizeof dir) return false;
    std::memcpy(dir, folder, length);
    dir[length] = 0;
    if (!IsFullPath(dir, s.WindowsNames)) return false;  // ".", "" and every relative entry
    const char* slash = IsSlash(dir[length - 1], s.WindowsNames) ? "" : (s.WindowsNames ? "\\" : "/");
    const int n = std::snprintf(out, static_cast<std::size_t>(size), "%s%s%s", dir, slash, file);
    return n > 0 && n < size && s.IsProgramFile(out);
}
}  // namespace

int FindProgramIn(const ProgramSearch& s, const char* name, char* out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = 0;
    if (!name || !name[0] || !s.IsProgramFile) return 0;
    char file[ProgramPathSize];
    if (!WithExtension(name, s.WindowsNames, file, sizeof file)) return 0;
    if (HasFolder(name, s.WindowsNames)) {
        if (!IsFullPath(name, s.WindowsNames) || !s.IsProgramFile(file)) return 0;
        const int n = std::snprintf(out, static_cast<std::size_t>(size), "%s", file);
        return n > 0 && n < size;
    }
    if (s.OwnFolder && TryIn(s, s.OwnFolder, std::strlen(s.OwnFolder), file, out, size)) return 1;
    const char* entry = s.SearchPath ? s.SearchPath : "";
    while (*entry) {
        const char* end = std::strchr(entry, s.Separator);
        const std::size_t length = end ? static_cast<std::size_t>(end - entry) : std::strlen(entry);
        if (TryIn(s, entry, length, file, out, size)) return 1;
        if (!end) break;
        entry = end + 1;
    }
    out[0] = 0;
    return 0;
}
