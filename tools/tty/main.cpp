// davorede-tty: the Wyse 50 terminal drawn inside the user's own terminal,
// connected to a host or running a local program in a pseudo-terminal
// (see tty_options.h for the command line).
#include <clocale>
#include <cstdio>

#include "settings/settings.h"
#include "tty/tty_options.h"
#include "tty/tty_session.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    TtyOptions options;
    char error[256];
    switch (ParseTtyOptions(argc, argv, &options, error, sizeof error)) {
        case TtyParse::Help:
            std::fputs(TtyUsageText(), stdout);
            return 0;
        case TtyParse::Error:
            std::fprintf(stderr, "davorede-tty: %s\n%s", error, TtyUsageText());
            return 2;
        case TtyParse::Run:
            break;
    }
    if (options.Config) SetSettingsDirectory(options.Config);
    TtySession session(options);
    return session.Run();
}
