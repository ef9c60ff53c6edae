/*
 * Keeps the host keys in the settings folder and notes which lines of the file name a host whose
 * key has changed. Find leaves the decision to the base class and, on HostKeyDiffers, has
 * KnownHostLines read the file again for the line numbers. StaleLines puts them into words, so it
 * speaks of the latest Find only.
 */
#include "tty/tty_host_keys.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "platform/posix/settings_files.h"

int KnownHostLines(const char* path, const char* host, int port, int* lines, int max) {
    char name[300];
    if (!path || !KnownHostsFile::HostField(host, port, name, sizeof name)) return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    int count = 0;
    int number = 0;
    int inLine = 0;  // the rest of a line longer than the buffer
    char line[KnownHostsFile::LineSize];
    while (count < max && std::fgets(line, sizeof line, file)) {
        const std::size_t length = std::strlen(line);
        const int whole = length > 0 && line[length - 1] == '\n';
        if (!inLine) {
            // A line that takes three fgets calls is counted once and matched on its first piece.
            // Comment and @ lines are counted too, though not reported, so the numbers agree with
            // an editor's.
            ++number;
            const char* p = line;
            while (*p == ' ' || *p == '\t') ++p;
            int n = 0;
            while (p[n] && p[n] != ' ' && p[n] != '\t' && p[n] != '\r' && p[n] != '\n') ++n;
            if (n > 0 && p[0] != '#' && p[0] != '@' && KnownHostsFile::HostsFieldNames(p, n, name))
                lines[count++] = number;
        }
        inLine = !whole;
    }
    std::fclose(file);
    return count;
}

TtyHostKeys::TtyHostKeys() : KnownHostsFile(FilePath) {
    const std::string dir = SettingsFilesDirectory();
    if (dir.empty()) return;
    const int n = std::snprintf(FilePath, sizeof FilePath, "%s/known_hosts", dir.c_str());
    // A path that did not fit is emptied rather than used cut short; Remember then returns 0.
    if (n <= 0 || n >= static_cast<int>(sizeof FilePath)) FilePath[0] = 0;
}

int TtyHostKeys::Remember(const char* host, int port, const char* type, const char* blob) {
    if (!FilePath[0]) return 0;
    // The folder is the settings file's, made (mode 0700) as the settings
    // store makes it: only when a key is stored, not on every run.
    const std::string dir = SettingsFilesDirectory();
    // For /a/b this makes /a, then /a/b; starting at 1 skips the leading slash. A folder that
    // exists makes mkdir fail and stays as it is.
    for (std::size_t i = 1; i <= dir.size(); ++i)
        if (i == dir.size() || dir[i] == '/') mkdir(dir.substr(0, i).c_str(), 0700);
    return KnownHostsFile::Remember(host, port, type, blob);
}

int TtyHostKeys::Find(const char* host, int port, const char* type, const char* blob, char* oldType,
                      int oldTypeSize, char* oldBlob, int oldBlobSize) {
    const int found =
        KnownHostsFile::Find(host, port, type, blob, oldType, oldTypeSize, oldBlob, oldBlobSize);
    // Cleared on each call, so that an earlier host's lines are not reported for this one.
    LineCount = 0;
    Stale[0] = 0;
    if (found == HostKeyDiffers) {
        HostField(host, port, Stale, sizeof Stale);
        LineCount = KnownHostLines(FilePath, host, port, Lines, MaxLines);
    }
    return found;
}

int TtyHostKeys::StaleLines(char* out, int size) const {
    if (!out || size <= 0) return 0;
    out[0] = 0;
    if (LineCount == 0) return 0;
    int used = std::snprintf(out, static_cast<std::size_t>(size), "%s", LineCount == 1 ? "line " : "lines ");
    // snprintf returns the length it wanted, so used can pass size; the loop then stops with the
    // text cut but terminated.
    for (int i = 0; i < LineCount && used > 0 && used < size; ++i)
        used +=
            std::snprintf(out + used, static_cast<std::size_t>(size - used), "%s%d", i ? ", " : "", Lines[i]);
    return 1;
}
