/*
 * Finds the per-user settings directory and moves whole files between disk and strings. The
 * directory is worked out afresh on each call: the stored override first, then the environment,
 * then the password database. Reading and replacing use only the paths passed in, so the caller
 * must build both from the same directory.
 */
#include "platform/posix/settings_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

std::string DirectoryOverride;

// mkdir -p: every missing directory of the path, with mode 0700.
int MakeDirectories(const std::string& dir) {
    if (dir.empty()) return 0;
    // Starting at 1 keeps a leading slash from giving an empty part; the last round takes the
    // whole path. "/a/b" makes "/a", then "/a/b".
    for (std::size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return 0;
    }
    // EEXIST is also the answer for a plain file of that name, so the type is checked here.
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 1;
}

}  // namespace

void SetSettingsFilesDirectory(const char* dir) {
    DirectoryOverride = dir ? dir : "";
}

std::string SettingsFilesDirectory() {
    if (!DirectoryOverride.empty()) return DirectoryOverride;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/davorede";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) return std::string();
    return std::string(home) + "/.config/davorede";
}

ReadResult ReadSettingsFile(const std::string& path, std::string* text) {
    text->clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    char block[8192];
    for (;;) {
        ssize_t n = read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            text->clear();
            return ReadResult::Failed;
        }
        if (n == 0) break;
        text->append(block, static_cast<std::size_t>(n));
    }
    close(fd);
    return ReadResult::Ok;
}

int ReplaceSettingsFile(const std::string& dir, const std::string& path, const std::string& text) {
    if (!MakeDirectories(dir)) return 0;
    std::string temp = path + ".XXXXXX";
    // mkstemp fills in the X's inside temp, so the later rename and unlink use the real name.
    // Being in the same directory keeps the rename on one file system.
    int fd = mkstemp(temp.data());
    if (fd < 0) return 0;
    struct stat old;
    if (stat(path.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
    int ok = WriteAll(fd, text) && fsync(fd) == 0;
    // A delayed write error can first show at close, so it also stops the rename.
    if (close(fd) != 0) ok = 0;
    if (ok && rename(temp.c_str(), path.c_str()) != 0) ok = 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}
