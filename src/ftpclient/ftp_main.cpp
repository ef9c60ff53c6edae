// ftp.exe: a small command-line FTP client on WinINet, shipped beside
// davorede.exe, which starts it from its own folder. It reads the commands of
// the terminal's FTP scripts from the -s: file or from standard input (the
// terminal hands its script through a pipe, so the password is never in a
// file; a console on standard input gets the prompts): open HOST [PORT],
// then the user name and the password as the answers to the login prompts,
// binary, ascii, prompt, passive, cd DIR, mget PATTERN, mput PATTERN, close,
// bye. Exit code 0 when every command succeeded, 1 when any failed (the
// first failure's line, with the server's reply, then goes to standard
// error as "ftp: ..."), 2 for a wrong command line. At the end standard
// error also says what moved, one "ftp-done: get|put FILES BYTES NAME" line
// for each direction that moved a file (ftp_commands.h).
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ftpclient/ftp_client.h"
#include "ftpclient/ftp_commands.h"

namespace {
constexpr int LineSize = 2048;
constexpr int DefaultPort = 21;

int PortNumber(const char* text) {
    if (!text) return DefaultPort;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (*end || value < 1 || value > 65535) ? DefaultPort : static_cast<int>(value);
}

// Reads one line into line; 0 at the end of the input.
int ReadLine(std::FILE* in, char* line, int size, int interactive, const char* prompt) {
    if (interactive) {
        std::fputs(prompt, stdout);
        std::fflush(stdout);
    }
    if (!std::fgets(line, size, in)) return 0;
    TrimLineEnd(line);
    return 1;
}

// "open": the next two lines answer the prompts for the user and the
// password (the password is never shown).
void OpenWithLogin(FtpClient& client, std::FILE* in, int interactive, const char* host, const char* port) {
    char user[LineSize] = {};
    char password[LineSize] = {};
    char prompt[LineSize + 16];
    std::snprintf(prompt, sizeof prompt, "User (%s): ", host);
    if (!ReadLine(in, user, sizeof user, interactive, prompt) ||
        !ReadLine(in, password, sizeof password, interactive, "Password: ")) {
        client.Fail("Login failed: no user name and password given.");
        return;
    }
    client.Open(host, PortNumber(port), user, password);
    std::memset(password, 0, sizeof password);
}

// 0 once "bye" was read.
int RunLine(FtpClient& client, FtpLine& line, std::FILE* in, int interactive) {
    auto first = [&line]() -> const char* { return line.ArgCount > 0 ? line.Args[0] : nullptr; };
    switch (line.Verb) {
        case FtpVerb::None:
            return 1;
        case FtpVerb::Open:
            if (!first()) return client.Fail("open: a host is needed."), 1;
            OpenWithLogin(client, in, interactive, line.Args[0], line.ArgCount > 1 ? line.Args[1] : nullptr);
            return 1;
        case FtpVerb::Binary:
            return client.SetBinary(1), 1;
        case FtpVerb::Ascii:
            return client.SetBinary(0), 1;
        case FtpVerb::Prompt:
            return client.TogglePrompt(), 1;
        case FtpVerb::Passive:
            return client.Passive(), 1;
        case FtpVerb::Cd:
            if (!first()) return client.Fail("cd: a folder is needed."), 1;
            return client.Cd(line.Args[0]), 1;
        case FtpVerb::Mget:
        case FtpVerb::Mput:
            if (!first()) return client.Fail("mget / mput: a file name is needed."), 1;
            for (int i = 0; i < line.ArgCount; ++i) {
                if (line.Verb == FtpVerb::Mget)
                    client.Mget(line.Args[i]);
                else
                    client.Mput(line.Args[i]);
            }
            return 1;
        case FtpVerb::Close:
            return client.Close(), 1;
        case FtpVerb::Bye:
            return 0;
        case FtpVerb::Unknown:
            break;
    }
    client.Fail("Invalid command.");
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    FtpOptions options;
    char reason[256];
    if (!ParseFtpOptions(argc, argv, &options, reason, sizeof reason)) {
        std::fprintf(stderr, "ftp: %s\nusage: ftp [-v] [-i] [-s:FILE] [HOST [PORT]]\n", reason);
        return 2;
    }
    std::FILE* in = stdin;
    if (options.Script) {
        in = std::fopen(options.Script, "r");
        if (!in) {
            std::fprintf(stderr, "ftp: cannot read the script %s\n", options.Script);
            return 2;
        }
    }
    const int interactive = !options.Script && _isatty(_fileno(stdin));
    FtpClient client(options.Quiet);
    if (options.Host) OpenWithLogin(client, in, interactive, options.Host, options.Port);
    static char text[LineSize];
    while (ReadLine(in, text, sizeof text, interactive, "ftp> ")) {
        char echo[LineSize];
        std::snprintf(echo, sizeof echo, "%s", text);
        FtpLine line;
        ParseFtpLine(text, &line);
        if (line.Verb != FtpVerb::None && !interactive) std::printf("ftp> %s\n", echo);
        if (!RunLine(client, line, in, interactive)) break;
        std::fflush(stdout);
    }
    client.Close();
    if (in != stdin) std::fclose(in);
    std::fflush(stdout);
    // The failure first: the terminal keeps only the first part of standard
    // error.
    if (client.Failures()) std::fprintf(stderr, "ftp: %s\n", client.FirstFailureLine());
    client.WriteMovedLines(stderr);
    return client.Failures() ? 1 : 0;
}
