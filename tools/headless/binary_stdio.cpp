#include "headless/binary_stdio.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

void SetBinaryStdio() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}
#else
// POSIX streams make no difference between text and binary.
void SetBinaryStdio() {}
#endif
