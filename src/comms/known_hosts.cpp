#include "comms/known_hosts.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int DefaultPort = 22;
constexpr int NameSize = 300;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The fields of one line, each a run of the line's own bytes.
struct Fields {
    const char* Hosts;
    int HostsLength;
    const char* Type;
    int TypeLength;
    const char* Blob;
    int BlobLength;
};

int IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits line (NUL-terminated, no line end) into its first three fields; 0
// for a comment, an empty line, a marked line or one with fewer fields.
int SplitLine(const char* line, Fields* f) {
    const char* runs[3] = {};
    int lengths[3] = {};
    const char* p = line;
    for (int i = 0; i < 3; ++i) {
        while (IsBlank(*p)) ++p;
        if (!*p || *p == '\r' || *p == '\n') return 0;
        runs[i] = p;
        while (*p && !IsBlank(*p) && *p != '\r' && *p != '\n') ++p;
        lengths[i] = static_cast<int>(p - runs[i]);
    }
    if (runs[0][0] == '#' || runs[0][0] == '@') return 0;
    *f = {runs[0], lengths[0], runs[1], lengths[1], runs[2], lengths[2]};
    return 1;
}

int SameText(const char* run, int length, const char* text) {
    return static_cast<int>(std::strlen(text)) == length && std::memcmp(run, text, length) == 0;
}

void CopyRun(const char* run, int length, char* out, int size) {
    if (!out || size <= 0) return;
    int n = length < size - 1 ? length : size - 1;
    std::memcpy(out, run, n);
    out[n] = 0;
}

// Calls visit(fields) for every line of the file that names host:port;
// stops when visit returns 1. 1 when one did.
template <class Visit>
int ForEachKey(const char* path, const char* host, int port, Visit visit) {
    char name[NameSize];
    if (!path || !KnownHostsFile::HostField(host, port, name, sizeof name)) return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    char line[KnownHostsFile::LineSize];
    int found = 0;
    int skipping = 0;  // the rest of a line too long to read
    while (!found && std::fgets(line, sizeof line, file)) {
        const std::size_t length = std::strlen(line);
        const int whole = length > 0 && line[length - 1] == '\n';
        if (skipping || (!whole && !std::feof(file))) {
            skipping = !whole;
            continue;
        }
        Fields f;
        if (SplitLine(line, &f) && KnownHostsFile::HostsFieldNames(f.Hosts, f.HostsLength, name))
            found = visit(f);
    }
    std::fclose(file);
    return found;
}

}  // namespace

int KnownHostsFile::HostField(const char* host, int port, char* out, int size) {
    if (!host || !out || size <= 0) return 0;
    int n = port == DefaultPort ? std::snprintf(out, size, "%s", host)
                                : std::snprintf(out, size, "[%s]:%d", host, port);
    if (n < 0 || n >= size) {
        out[0] = 0;
        return 0;
    }
    for (int i = 0; i < n; ++i) out[i] = Lower(out[i]);
    return 1;
}

int KnownHostsFile::HostsFieldNames(const char* hosts, int length, const char* name) {
    const int nameLength = static_cast<int>(std::strlen(name));
    int start = 0;
    while (start <= length) {
        int end = start;
        while (end < length && hosts[end] != ',') ++end;
        const char* item = hosts + start;
        const int itemLength = end - start;
        int plain = itemLength > 0 && item[0] != '|' && item[0] != '!';
        for (int i = 0; plain && i < itemLength; ++i) plain = item[i] != '*' && item[i] != '?';
        if (plain && itemLength == nameLength) {
            int same = 1;
            for (int i = 0; same && i < itemLength; ++i) same = Lower(item[i]) == name[i];
            if (same) return 1;
        }
        start = end + 1;
    }
    return 0;
}

int KnownHostsFile::Find(const char* host, int port, const char* type, const char* blob, char* oldType,
                         int oldTypeSize, char* oldBlob, int oldBlobSize) {
    if (oldType && oldTypeSize > 0) oldType[0] = 0;
    if (oldBlob && oldBlobSize > 0) oldBlob[0] = 0;
    int other = 0;
    int matched = ForEachKey(Path, host, port, [&](const Fields& f) {
        if (SameText(f.Type, f.TypeLength, type) && SameText(f.Blob, f.BlobLength, blob)) return 1;
        if (!other) {
            other = 1;
            CopyRun(f.Type, f.TypeLength, oldType, oldTypeSize);
            CopyRun(f.Blob, f.BlobLength, oldBlob, oldBlobSize);
        }
        return 0;
    });
    if (matched) {
        if (oldType && oldTypeSize > 0) oldType[0] = 0;
        if (oldBlob && oldBlobSize > 0) oldBlob[0] = 0;
        return HostKeyMatches;
    }
    return other ? HostKeyDiffers : HostKeyUnknown;
}

void KnownHostsFile::StoredTypes(const char* host, int port, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    int used = 0;
    ForEachKey(Path, host, port, [&](const Fields& f) {
        // Each type once, and only whole ones.
        char type[64];
        CopyRun(f.Type, f.TypeLength, type, sizeof type);
        const char* seen = std::strstr(out, type);
        const int length = static_cast<int>(std::strlen(type));
        if (seen && (seen[length] == 0 || seen[length] == ',')) return 0;
        const int need = length + (used ? 1 : 0);
        if (used + need >= size) return 1;
        std::snprintf(out + used, static_cast<std::size_t>(size - used), "%s%s", used ? "," : "", type);
        used += need;
        return 0;
    });
}

int KnownHostsFile::Remember(const char* host, int port, const char* type, const char* blob) {
    char name[NameSize];
    if (!Path || !type || !blob || !HostField(host, port, name, sizeof name)) return 0;
    // Nothing that would end the line or split the fields is written.
    for (const char* text : {static_cast<const char*>(name), type, blob})
        for (const char* p = text; *p; ++p)
            if (static_cast<unsigned char>(*p) <= ' ' || *p == 0x7F) return 0;
    // A file whose last line has no line end gets one first.
    int needsLineEnd = 0;
    if (std::FILE* check = std::fopen(Path, "rb")) {
        needsLineEnd = std::fseek(check, -1, SEEK_END) == 0 && std::fgetc(check) != '\n';
        std::fclose(check);
    }
    std::FILE* file = std::fopen(Path, "ab");
    if (!file) return 0;
    int ok = !needsLineEnd || std::fputc('\n', file) != EOF;
    ok = ok && std::fprintf(file, "%s %s %s\n", name, type, blob) > 0;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
