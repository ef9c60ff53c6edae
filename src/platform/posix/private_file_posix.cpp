// A new text file only the current user can read, on POSIX: removed first,
// then created exclusively with mode 0600 (a link planted under the name is
// never followed).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "control/private_file.h"

std::FILE* CreatePrivateTextFile(const char* name) {
    ::unlink(name);
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) ::close(fd);
    return file;
}
