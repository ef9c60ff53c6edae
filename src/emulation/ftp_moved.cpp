// What the FTP client moved: implementation
#include "emulation/ftp_moved.h"

#include <cstdio>
#include <cstring>

#include "emulation/one_line_text.h"

namespace {
const char* const WayWords[] = {"get", "put"};

// Reads decimal digits at *p (at least one, no overflow past limit) into
// *value; 0 when there are none or too many.
int ReadNumber(const char** p, const char* end, unsigned long long limit, unsigned long long* value) {
    const char* q = *p;
    unsigned long long v = 0;
    while (q < end && *q >= '0' && *q <= '9') {
        const unsigned digit = static_cast<unsigned>(*q - '0');
        if (v > (limit - digit) / 10) return 0;
        v = v * 10 + digit;
        ++q;
    }
    if (q == *p) return 0;
    *p = q;
    *value = v;
    return 1;
}

// One moved line (line .. end, no line end): its way, files, bytes, name.
void ReadOne(const char* line, const char* end, FtpMoved* got, FtpMoved* put) {
    const int prefix = static_cast<int>(std::strlen(FtpMovedPrefix));
    const char* p = line + prefix;
    FtpMoved* into = nullptr;
    for (int way = 0; way < 2; ++way) {
        if (end - p > 4 && std::strncmp(p, WayWords[way], 3) == 0 && p[3] == ' ') {
            into = way == FtpMovedGet ? got : put;
            p += 4;
        }
    }
    if (!into) return;
    unsigned long long files = 0, bytes = 0;
    if (!ReadNumber(&p, end, 1000000000ULL, &files) || p >= end || *p++ != ' ') return;
    if (!ReadNumber(&p, end, ~0ULL, &bytes) || p >= end || *p++ != ' ') return;
    char name[FtpMovedNameSize];
    OneLineText(p, static_cast<int>(end - p), name, sizeof name);
    if (files == 0 || !name[0]) return;
    into->Files = static_cast<int>(files);
    into->Bytes = bytes;
    std::snprintf(into->Name, sizeof into->Name, "%s", name);
}
}  // namespace

int FormatFtpMovedLine(FtpMovedWay way, int files, unsigned long long bytes, const char* name, char* out,
                       int size) {
    if (size <= 0) return 0;
    out[0] = 0;
    if (files <= 0) return 0;
    const int n = std::snprintf(out, static_cast<std::size_t>(size), "%s%s %d %llu %s", FtpMovedPrefix,
                                WayWords[way == FtpMovedPut ? 1 : 0], files, bytes, name ? name : "");
    if (n < 0 || n >= size) {
        out[0] = 0;
        return 0;
    }
    return 1;
}

int IsFtpMovedLine(const char* line, int length) {
    const int prefix = static_cast<int>(std::strlen(FtpMovedPrefix));
    return length >= prefix && std::strncmp(line, FtpMovedPrefix, static_cast<std::size_t>(prefix)) == 0;
}

void ReadFtpMovedLines(const char* text, int length, FtpMoved* got, FtpMoved* put) {
    *got = FtpMoved();
    *put = FtpMoved();
    if (!text || length <= 0) return;
    const char* p = text;
    const char* end = text + length;
    while (p < end) {
        const char* e = p;
        while (e < end && *e != '\n' && *e != '\r' && *e) ++e;
        if (IsFtpMovedLine(p, static_cast<int>(e - p))) ReadOne(p, e, got, put);
        p = e + 1;
    }
}

void FtpMovedMessage(FtpMovedWay way, const FtpMoved& moved, const char* folder, char* out, int size) {
    if (size <= 0) return;
    out[0] = 0;
    if (moved.Files <= 0) return;
    char what[FtpMovedNameSize + 40];
    if (moved.Files == 1)
        std::snprintf(what, sizeof what, "%s (%llu bytes)", moved.Name, moved.Bytes);
    else
        std::snprintf(what, sizeof what, "%d files (%llu bytes)", moved.Files, moved.Bytes);
    if (way == FtpMovedGet)
        std::snprintf(out, static_cast<std::size_t>(size), "Downloaded %s to %s", what,
                      folder ? folder : ".");
    else
        std::snprintf(out, static_cast<std::size_t>(size), "Sent %s", what);
}
