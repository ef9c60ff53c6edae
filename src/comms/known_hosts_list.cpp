// The keys of a known_hosts file as a list: implementation.
#include "comms/known_hosts_list.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// The whole file, when it is there and not too large.
int ReadWhole(const char* path, std::string* out) {
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return 0;
    char block[8192];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
        out->append(block, n);
        if (static_cast<long>(out->size()) > MaxKnownHostsFile) {
            std::fclose(f);
            return 0;
        }
    }
    const int failed = std::ferror(f);
    std::fclose(f);
    return failed ? 0 : 1;
}

// Whether the line (without its end) holds a key: its first word is neither
// a comment nor a marker, and a type follows it.
int IsKeyLine(const char* line, std::size_t length) {
    std::size_t i = 0;
    while (i < length && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == length || line[i] == '#' || line[i] == '@' || line[i] == '\r') return 0;
    while (i < length && line[i] != ' ' && line[i] != '\t') ++i;
    while (i < length && (line[i] == ' ' || line[i] == '\t')) ++i;
    return i < length && line[i] != '\r';
}

// Copies the next word of line from *at into out (cut to size), moving *at.
void NextWord(const char* line, std::size_t length, std::size_t* at, char* out, std::size_t size,
              int dropWhenCut) {
    std::size_t i = *at;
    while (i < length && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < length && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    std::size_t n = i - start;
    if (n >= size) n = dropWhenCut ? 0 : size - 1;
    std::memcpy(out, line + start, n);
    out[n] = 0;
    *at = i;
}

// Finds entry index in text: its line's start and length (end included).
int FindEntry(const std::string& text, int index, std::size_t* start, std::size_t* length) {
    if (index < 0) return 0;
    int seen = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        if (IsKeyLine(text.data() + pos, end - pos)) {
            if (seen == index) {
                *start = pos;
                *length = next - pos;
                return 1;
            }
            ++seen;
        }
        pos = next;
    }
    return 0;
}
}  // namespace

int ReadKnownHostEntry(const char* path, int index, KnownHostEntry* out) {
    if (!out) return 0;
    *out = KnownHostEntry{};
    std::string text;
    std::size_t start = 0, length = 0;
    if (!ReadWhole(path, &text) || !FindEntry(text, index, &start, &length)) return 0;
    const char* line = text.data() + start;
    if (length && line[length - 1] == '\n') --length;
    std::size_t at = 0;
    NextWord(line, length, &at, out->Hosts, sizeof out->Hosts, 0);
    NextWord(line, length, &at, out->Type, sizeof out->Type, 0);
    NextWord(line, length, &at, out->Blob, sizeof out->Blob, 1);
    return 1;
}

// The new text goes to a file beside the old one first, which then takes the
// old one's place: a failure on the way leaves the old file whole.
int RemoveKnownHostEntry(const char* path, int index) {
    std::string text;
    std::size_t start = 0, length = 0;
    if (!ReadWhole(path, &text) || !FindEntry(text, index, &start, &length)) return 0;
    text.erase(start, length);
    const std::string temporary = std::string(path) + ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return 0;
    const int written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written) {
        std::remove(temporary.c_str());
        return 0;
    }
    // Windows' rename does not replace a file: the old one goes first (and
    // should the second rename fail, the new text stays beside it).
    if (std::rename(temporary.c_str(), path) != 0) {
        if (std::remove(path) != 0) {
            std::remove(temporary.c_str());
            return 0;
        }
        if (std::rename(temporary.c_str(), path) != 0) return 0;
    }
    return 1;
}
