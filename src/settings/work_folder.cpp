// SameFolder and UsesOwnFolder: implementation
#include "settings/work_folder.h"

#include <cstring>

namespace {
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Maps one character to one character, so SameFolder can compare lengths before folding. Only A to
// Z change case.
char Folded(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return IsSeparator(c) ? '\\' : c;
}

// The length without trailing separators (a root such as "C:\" keeps one).
std::size_t Trimmed(const char* p) {
    // "C:\Work\\" shrinks from 9 to 7 characters, while "C:\" stays at 3 and a lone "/" at 1.
    std::size_t n = std::strlen(p);
    while (n > 1 && IsSeparator(p[n - 1]) && !(n == 3 && p[1] == ':')) --n;
    return n;
}
}  // namespace

// Compares the spelling only: relative parts such as ".." are not resolved.
int SameFolder(const char* a, const char* b) {
    if (!a || !b || !*a || !*b) return 0;
    const std::size_t n = Trimmed(a);
    if (n != Trimmed(b)) return 0;
    for (std::size_t i = 0; i < n; ++i)
        if (Folded(a[i]) != Folded(b[i])) return 0;
    return 1;
}

int UsesOwnFolder(const char* current, const char* const* notTheUsers, int count, int currentWritable) {
    // An unwritable folder decides at once, without looking at the list.
    if (!currentWritable) return 1;
    for (int i = 0; i < count; ++i)
        if (notTheUsers && SameFolder(current, notTheUsers[i])) return 1;
    return 0;
}
