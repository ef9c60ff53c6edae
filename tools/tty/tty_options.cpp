/*
 * Sorts the arguments into this front end's own switches and the rest, which goes to
 * ParseStartupCommandLine as one quoted text. The loop handles help, -e and the switches with a
 * value; the checks on combinations come after it, since they need the host that the parser found.
 * The texts stored in the options point into argv, so argv must outlive them.
 */
#include "tty/tty_options.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// The switches are written with "-" or "/", as the Windows program's.
bool IsSwitch(const char* arg, const char* name) {
    // An empty argument fails the first test, so arg + 1 is not read past its end. A name after
    // two dashes does not match: "--config" compares as "-config" and goes on to the other parser.
    return (arg[0] == '-' || arg[0] == '/') && std::strcmp(arg + 1, name) == 0;
}
}  // namespace

TtyParse ParseTtyOptions(int argc, char** argv, TtyOptions* options, char* error, std::size_t errorSize) {
    // With errorSize 0 nothing is written to error, here or by the snprintf calls below.
    if (errorSize) error[0] = 0;
    // What is left is the Windows program's command line, handed to its own
    // parser as one text (each word quoted, so that it stays one word).
    std::string rest;
    // The profile is taken here: with -e there is no host for the
    // connection's parser to give it to.
    const char* profile = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Help wins over whatever follows it, but an error in an earlier argument is returned
        // first.
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) return TtyParse::Help;
        if (std::strcmp(arg, "-e") == 0) {
            if (i + 1 >= argc) {
                std::snprintf(error, errorSize, "-e needs a program");
                return TtyParse::Error;
            }
            // All that follows -e belongs to the program, so in "-e ls -h" the -h goes to ls. The
            // list is argv's own tail and ends with argv's null pointer.
            options->Program = argv + i + 1;
            break;
        }
        // The chain yields the address of the variable to fill, or null when the word is not one
        // of these switches. A switch given twice keeps its last value.
        const char** text = IsSwitch(arg, "profile")         ? &profile
                            : IsSwitch(arg, "print-command") ? &options->PrintCommand
                            : IsSwitch(arg, "print-file")    ? &options->PrintFile
                            : IsSwitch(arg, "config")        ? &options->Config
                            : IsSwitch(arg, "i")             ? &options->KeyFile
                                                             : nullptr;
        if (text) {
            // An empty value is refused like a missing one, so a pointer that is set later on
            // always means a text of at least one character.
            if (i + 1 >= argc || !argv[i + 1][0]) {
                std::snprintf(error, errorSize, "%s needs a value", arg);
                return TtyParse::Error;
            }
            *text = argv[++i];
            continue;
        }
        // A quote inside the word would end its quoting early in the text built below.
        if (std::strchr(arg, '"')) {
            std::snprintf(error, errorSize, "\"%s\": a value cannot hold a double quote", arg);
            return TtyParse::Error;
        }
        // The arguments -P 2323 myhost become "-P" "2323" "myhost", each still in its quotes.
        if (!rest.empty()) rest += ' ';
        rest += '"';
        rest += arg;
        rest += '"';
    }
    if (options->PrintCommand && options->PrintFile) {
        std::snprintf(error, errorSize, "-print-command and -print-file cannot both be given");
        return TtyParse::Error;
    }
    char message[200];
    if (!ParseStartupCommandLine(rest.c_str(), &options->Startup, message, sizeof message)) {
        std::snprintf(error, errorSize, "%s", message);
        return TtyParse::Error;
    }
    if (profile) {
        // Filled in after the parser has run, so nothing the parser writes to Startup can replace
        // the profile given here.
        ConnectionOverrides& given = options->Startup.Overrides;
        if (!ParseProfileName(profile, &given.Profile)) {
            std::snprintf(error, errorSize, "The profile \"%s\" is neither host nor unix.", profile);
            return TtyParse::Error;
        }
        given.HasProfile = 1;
    }
    // From here on the checks leave exactly one target: a program or a host, not both and not
    // neither.
    if (options->KeyFile && options->Program) {
        std::snprintf(error, errorSize, "-i is for an SSH host, not for -e");
        return TtyParse::Error;
    }
    if (options->Program && options->Startup.Host[0]) {
        std::snprintf(error, errorSize, "a host and -e cannot both be given");
        return TtyParse::Error;
    }
    if (!options->Program && !options->Startup.Host[0]) {
        std::snprintf(error, errorSize, "a host or -e PROGRAM is needed");
        return TtyParse::Error;
    }
    return TtyParse::Run;
}

// The text is a literal that the caller must not free; a switch added to ParseTtyOptions needs its
// line here too.
const char* TtyUsageText() {
    return "usage: davorede-tty [-telnet | -socket | -ssh] [-P PORT] [-l USER] [-i FILE]\n"
           "                    [-profile host|unix] HOST[:PORT]\n"
           "       davorede-tty [-profile host|unix] -e PROGRAM [ARGS...]\n"
           "  The Wyse 50 terminal inside this terminal (at least 80 x 25).\n"
           "  -telnet, -socket, -ssh  connect over Telnet, a plain socket with its login line, or SSH\n"
           "              (default: the host's own method, else the \"Method\" setting, else Telnet)\n"
           "  -P PORT     the port (HOST:PORT is the same); -l USER the plain socket's login user\n"
           "              or the SSH account\n"
           "  -i FILE     SSH: the key file to log in with (default: the host's \"KeyFile\" setting)\n"
           "  -profile host|unix  the keyboard of the host applications or of terminfo's wy50\n"
           "              (default: the host's setting; with -e the Unix profile)\n"
           "  -e PROGRAM [ARGS...]  run PROGRAM in a pseudo-terminal of 80 x 24 with TERM=wy50;\n"
           "              davorede-tty ends with its exit status\n"
           "  -print-command CMD  each document the host prints goes to CMD's standard input\n"
           "              (run by /bin/sh, e.g. 'lpr -o raw')\n"
           "  -print-file FILE  each document the host prints is appended to FILE\n"
           "              (without either, printing is off and the host's printing is noted)\n"
           "  -config DIR the settings file is DIR/RIZIZU.INI instead of the per-user one\n"
           "  Ctrl+] opens the local prompt: q quit, b send break, l local mode, s scroll back\n"
           "  (Page Up / Page Down in the 72 lines of history), ] sends Ctrl+] itself.\n"
           "  SSH host keys are kept in known_hosts beside the settings file; an unknown key is\n"
           "  asked about, a changed one refused.\n";
}
