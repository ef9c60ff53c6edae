// CurrentFolder on POSIX: getcwd.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "emulation/current_folder.h"

int CurrentFolder(char* out, int size) {
    if (size <= 0) return 0;
    if (!getcwd(out, static_cast<std::size_t>(size))) {
        std::snprintf(out, static_cast<std::size_t>(size), ".");
        return 0;
    }
    return static_cast<int>(std::strlen(out));
}
