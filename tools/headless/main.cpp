// davorede-headless: the terminal without a window. It feeds host bytes from a
// file or standard input to the Wyse 50 emulator in received-size blocks,
// presses the keys it was given, and prints the screen that results (see
// options.h for the command line).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "emulation/ftp_transfer.h"
#include "headless/binary_stdio.h"
#include "headless/connect_session.h"
#include "headless/headless_consent.h"
#include "headless/headless_terminal.h"
#include "headless/host_service_options.h"
#include "headless/loopback_recorder.h"
#include "headless/options.h"
#include "headless/screen_dump.h"
#include "headless/typing.h"
#include "settings/settings.h"
#include "view/cztscrbuf.h"

namespace {

// 2 means the command line could not be used, 1 that a run with a usable one failed.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// One block at a time: the input is never held whole.
char BlockBuffer[HeadlessOptions::MaxBlock];

// Reads until a block comes back short, which fread does only at the end or on an error. 1200
// bytes in blocks of 500 arrive as 500, 500 and 200; 1000 bytes take a third read of 0, which is
// not passed on. blockSize must be 1 to MaxBlock: 0 would never end the loop, and more would
// overrun BlockBuffer.
int FeedInput(std::FILE* in, const char* name, int blockSize, HeadlessTerminal* terminal) {
    for (;;) {
        std::size_t n = std::fread(BlockBuffer, 1, static_cast<std::size_t>(blockSize), in);
        if (n > 0) terminal->Receive(BlockBuffer, static_cast<int>(n));
        if (n < static_cast<std::size_t>(blockSize)) break;
    }
    // A short read alone does not tell the end from an error. The bytes read before the error have
    // already reached the terminal.
    if (std::ferror(in)) {
        std::fprintf(stderr, "davorede-headless: cannot read %s: %s\n", name, std::strerror(errno));
        return 0;
    }
    return 1;
}

// stat follows symbolic links, so a link to a directory counts as one.
bool IsDirectory(const char* path) {
    struct stat info = {};
    return stat(path, &info) == 0 && (info.st_mode & S_IFMT) == S_IFDIR;
}

void PrintResults(const HeadlessOptions& options, HeadlessTerminal* terminal) {
    CZtTScrBuf* screen = terminal->GetScreen();
    DumpRows(stdout, screen, options.Rows);
    if (options.ShowAttrs) DumpAttrs(stdout, screen, options.Rows);
    if (options.ShowCursor) DumpCursor(stdout, screen);
    // Null once a network channel has replaced the recorder; --replies then prints nothing.
    LoopbackRecorder* recorder = terminal->GetRecorder();
    if (options.ShowReplies && recorder) {
        DumpReplies(stdout, recorder->Sent());
        if (recorder->Dropped()) {
            std::fprintf(stderr, "davorede-headless: %zu more bytes were sent to the host and not kept\n",
                         recorder->Dropped());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    HeadlessOptions options;
    char error[256];
    switch (ParseOptions(argc, argv, &options, error, sizeof error)) {
        case ParseResult::Help:
            std::fputs(UsageText(), stdout);
            return ExitOk;
        case ParseResult::Error:
            std::fprintf(stderr, "davorede-headless: %s\n%s", error, UsageText());
            return ExitUsage;
        case ParseResult::Run:
            break;
    }
    SetBinaryStdio();
    RemoveStaleFtpScript();
    if (options.Printer && !IsDirectory(options.Printer)) {
        std::fprintf(stderr, "davorede-headless: --printer %s is not a directory\n", options.Printer);
        return ExitFailure;
    }
    // Has to come before the terminal is built and connected, since a connect loads the host's
    // settings.
    if (options.Config) SetSettingsDirectory(options.Config);
    if (!ApplyHostServiceOptions(options)) {
        std::fprintf(stderr, "davorede-headless: --clock needs \"YYYY-MM-DD HH:MM:SS\", not \"%s\"\n%s",
                     options.Clock, UsageText());
        return ExitUsage;
    }

    // The controller is given this object's address, so it is declared outside the scope of both
    // terminals and outlives them. It refers to options in turn.
    HeadlessConsent consent(options);
    if (options.Connect) {
        int err = 0;
        HeadlessTerminal terminal(&err, options.Printer);
        terminal.GetController()->SetHostConsent(&consent);
        AnswerInputBoxes(options, &terminal);
        // A terminal that reported an error cannot be used, so the connection is not even tried
        // then.
        int ok = !err && RunConnected(options, &terminal);
        if (ok) PrintResults(options, &terminal);
        // Output is buffered, so a failed write, on a full disk for instance, may show only at
        // this flush and must still change the exit status.
        if (std::fflush(stdout) != 0) ok = 0;
        return ok ? ExitOk : ExitFailure;
    }

    // ParseOptions lets a lone "-" through as a file name; here it means standard input.
    int fromStdin = !options.File || std::strcmp(options.File, "-") == 0;
    const char* name = fromStdin ? "standard input" : options.File;
    std::FILE* in = fromStdin ? stdin : std::fopen(options.File, "rb");
    if (!in) {
        std::fprintf(stderr, "davorede-headless: cannot open %s: %s\n", name, std::strerror(errno));
        return ExitFailure;
    }

    // The inner block destroys the terminal before the input is closed and the output flushed.
    int status = ExitOk;
    {
        int err = 0;
        HeadlessTerminal terminal(&err, options.Printer);
        if (err) {
            std::fputs("davorede-headless: the terminal could not be created\n", stderr);
            status = ExitFailure;
        } else {
            // Local mode, consent and input box answers must be in place before the first host
            // byte, which may already ask for a reply, a program or a box.
            terminal.SetLocalMode(options.Local);
            terminal.GetController()->SetHostConsent(&consent);
            AnswerInputBoxes(options, &terminal);
            char host[HeadlessHostSize];
            HostConnection conn;
            // Fills host and conn, which the next two calls use. Without --host the emulator is
            // never told of a connect.
            ResolveHeadlessConnection(options, options.Host, host, &conn);
            terminal.GetController()->UseConnection(conn);
            if (options.Host) terminal.Connected(host);
            // The order matters: keys and typed text act on the screen the input left. If either
            // step fails, no screen is printed.
            if (!FeedInput(in, name, options.BlockSize, &terminal) ||
                !PressTypeAndPaste(options, terminal.GetController())) {
                status = ExitFailure;
            } else {
                PrintResults(options, &terminal);
            }
        }
    }
    if (!fromStdin) std::fclose(in);
    if (std::fflush(stdout) != 0) status = ExitFailure;
    return status;
}
