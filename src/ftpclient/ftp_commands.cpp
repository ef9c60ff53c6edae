// The FTP client's input: implementation
#include "ftpclient/ftp_commands.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {
struct NamedCommand {
    const char* Name;
    FtpVerb Verb;
};

constexpr NamedCommand Commands[] = {
    {"open", FtpVerb::Open},   {"binary", FtpVerb::Binary},    {"bin", FtpVerb::Binary},
    {"ascii", FtpVerb::Ascii}, {"prompt", FtpVerb::Prompt},    {"passive", FtpVerb::Passive},
    {"cd", FtpVerb::Cd},       {"mget", FtpVerb::Mget},        {"mput", FtpVerb::Mput},
    {"close", FtpVerb::Close}, {"disconnect", FtpVerb::Close}, {"bye", FtpVerb::Bye},
    {"quit", FtpVerb::Bye},
};

int SameWord(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return 0;
    }
    return *a == *b;
}
}  // namespace

int ParseFtpOptions(int argc, char** argv, FtpOptions* options, char* out, int size) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "-" or "/" is not an option and counts as a host or port.
        if ((arg[0] == '-' || arg[0] == '/') && arg[1]) {
            const char flag = static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1])));
            if (flag == 's' && arg[2] == ':' && arg[3]) {
                // Points into argv, so argv must outlive the options. An empty "-s:" falls through
                // to the unknown options.
                options->Script = arg + 3;
            } else if (flag == 'v' && !arg[2]) {
                options->Quiet = 1;
            } else if (flag == 'i' && !arg[2]) {
                options->NoPrompt = 1;
            } else if ((flag == 'n' || flag == 'd' || flag == 'g') && !arg[2]) {
                // -n, -d, -g of the system client: accepted, they change nothing here.
            } else {
                std::snprintf(out, static_cast<std::size_t>(size), "unknown option %s", arg);
                return 0;
            }
        } else if (!options->Host) {
            // Plain arguments fill the host, then the port; a third is refused.
            options->Host = arg;
        } else if (!options->Port) {
            options->Port = arg;
        } else {
            std::snprintf(out, static_cast<std::size_t>(size), "too many arguments (%s)", arg);
            return 0;
        }
    }
    return 1;
}

void TrimLineEnd(char* line) {
    std::size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
}

int IsFtpRefusal(const char* reply) {
    if (!reply || (reply[0] != '4' && reply[0] != '5')) return 0;
    const int digits = std::isdigit(static_cast<unsigned char>(reply[1])) &&
                       std::isdigit(static_cast<unsigned char>(reply[2]));
    return digits ? 1 : 0;
}

void ParseFtpLine(char* line, FtpLine* out) {
    *out = FtpLine{};
    // One slot for the command and FtpMaxArgs for its arguments. Words after the ninth are
    // ignored.
    char* words[FtpMaxArgs + 1];
    int count = 0;
    char* p = line;
    while (*p && count < FtpMaxArgs + 1) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        words[count++] = p;
        while (*p && *p != ' ' && *p != '\t') ++p;
        // Ends the word in place and steps over the blank, but never past the line's own zero
        // byte.
        if (*p) *p++ = 0;
    }
    // A blank line keeps the verb None set by the reset above.
    if (count == 0) return;
    out->Verb = FtpVerb::Unknown;
    for (const NamedCommand& c : Commands) {
        if (SameWord(words[0], c.Name)) out->Verb = c.Verb;
    }
    // At most nine words were stored, so this fills no more than the eight places in Args.
    for (int i = 1; i < count; ++i) out->Args[out->ArgCount++] = words[i];
}
