// FindProgram on POSIX: the folder of /proc/self/exe, then PATH; a program
// file is a regular file the user may execute.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "control/program_search.h"

namespace {
int IsExecutableFile(const char* path) {
    struct stat info = {};
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) && access(path, X_OK) == 0;
}
}  // namespace

int FindProgram(const char* name, char* out, int size) {
    char own[ProgramPathSize] = {};
    const ssize_t n = readlink("/proc/self/exe", own, sizeof own - 1);
    if (n > 0) {
        own[n] = 0;
        if (char* slash = std::strrchr(own, '/')) *slash = 0;
    } else {
        own[0] = 0;
    }
    const ProgramSearch search = {own, std::getenv("PATH"), ':', 0, &IsExecutableFile};
    return FindProgramIn(search, name, out, size);
}
