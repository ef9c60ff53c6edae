/*
 * Narrows a begin/end pair over the caller's text, first to the program word, then to its file
 * name, and copies only at the end, leaving the command line unmodified.
 */
#include "settings/program_key_name.h"

#include <cstring>

void ProgramKeyNameFromCommandLine(const char* commandLine, char* out, std::size_t size) {
    if (!out || size == 0) return;
    const char* p = commandLine ? commandLine : "";
    while (*p == ' ' || *p == '\t') ++p;
    const char* begin = p;
    const char* end = p;
    if (*p == '"') {
        begin = ++p;
        end = std::strchr(begin, '"');
        if (!end) end = begin + std::strlen(begin);
    } else {
        while (*end && *end != ' ' && *end != '\t') ++end;
    }
    for (const char* q = begin; q < end; ++q) {
        if (*q == '\\' || *q == '/' || *q == ':') begin = q + 1;
    }
    std::size_t n = static_cast<std::size_t>(end - begin);
    // Reached for a null or blank line, empty quotes, or a path ending in a separator.
    if (n == 0) {
        begin = FallbackProgramKeyName;
        n = std::strlen(begin);
    }
    if (n > ProgramKeyNameMax) n = ProgramKeyNameMax;
    if (n > size - 1) n = size - 1;
    std::memcpy(out, begin, n);
    out[n] = 0;
}
