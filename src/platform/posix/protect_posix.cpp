// The per-user data protection on POSIX: there is none, so nothing can be
// protected or unprotected (a password is then never stored).
#include "settings/protect_platform.h"

int PlatformProtect(const char*, int, unsigned char*, int) {
    return 0;
}

int PlatformUnprotect(const unsigned char*, int, char*, int) {
    return -1;
}
