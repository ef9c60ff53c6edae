#include <cstdio>

#include "headless/connect_session.h"

// The Windows build has no sockets seam yet: --connect says so and fails.
int RunConnected(const HeadlessOptions& options, HeadlessTerminal* terminal) {
    (void)options;
    (void)terminal;
    std::fputs("davorede-headless: --connect is not available in the Windows build yet\n", stderr);
    return 0;
}
