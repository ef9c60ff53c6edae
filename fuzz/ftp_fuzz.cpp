// libFuzzer target: what of the FTP transfer reads text that a server (or a
// host) controls. The project's FTP client talks to the server through
// WinINet, which parses the replies and the listings itself; the client's
// own code that reads the server's words is fuzzed here, with the
// terminal's reading of what the client reports:
//
// - a server's reply made one line for the failure message (OneLineText),
//   and whether it is a refusal (IsFtpRefusal);
// - the names of a listing, judged before any is written locally
//   (WritableLocalName, PlainLocalName, IsReservedDeviceName, IsOwnFileName,
//   LastPathPart, HasWildcard);
// - the script reader of the client (TrimLineEnd, ParseFtpLine,
//   ParseFtpOptions), which reads the lines the terminal builds from host
//   text;
// - the client's error line as the terminal turns it into "FTP transfer
//   failed: ..." (FtpFailureText), and its lines of what moved as the
//   terminal reads them for the user's message (ReadFtpMovedLines,
//   FtpMovedMessage).
//
// Input: one byte that picks the buffer sizes, then the text. The text is
// copied into heap buffers of exactly its size, so that a read past it is
// caught. Checked: every line made is within its buffer, terminated, holds
// no control byte and no blank at either end or twice in a row; a name
// judged writable has no path, device, control byte or final dot or blank,
// and stays refused with a device put in front of it; the parsed words lie
// inside the line and hold no blank.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "emulation/ftp_moved.h"
#include "emulation/ftp_transfer.h"
#include "emulation/one_line_text.h"
#include "emulation/transfer_names.h"
#include "ftpclient/ftp_commands.h"

namespace {
void Fail(const char* what) {
    std::fprintf(stderr, "ftp_fuzz: %s\n", what);
    std::abort();
}

void CheckLine(const char* line, int length, int size) {
    if (length < 0 || length >= size) Fail("line length outside its buffer");
    if (static_cast<int>(std::strlen(line)) != length) Fail("line length is not its text's");
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F) Fail("control byte in a line");
        if (c == ' ' && (i == 0 || i == length - 1 || line[i - 1] == ' ')) Fail("blank at an end or doubled");
    }
}

void CheckReply(const char* text, int length, int size) {
    std::vector<char> out(static_cast<std::size_t>(size));
    const int n = OneLineText(text, length, out.data(), size);
    CheckLine(out.data(), n, size);
    const int refusal = IsFtpRefusal(out.data());
    if (refusal && (n < 3 || (out[0] != '4' && out[0] != '5'))) Fail("a refusal without its code");
}

void CheckName(const char* name) {
    const int writable = WritableLocalName(name);
    const int plain = PlainLocalName(name);
    if (writable && !plain) Fail("writable but not plain");
    if (LastPathPart(name) < name || LastPathPart(name) > name + std::strlen(name)) Fail("last part outside");
    if (!plain) return;
    const std::size_t n = std::strlen(name);
    if (n == 0 || std::strpbrk(name, "/\\:")) Fail("a path judged plain");
    if (name[n - 1] == '.' || name[n - 1] == ' ') Fail("final dot or blank judged plain");
    if (IsReservedDeviceName(name)) Fail("a device judged plain");
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(name[i]) < 0x20) Fail("control byte judged plain");
    }
    if (writable && IsOwnFileName(name)) Fail("own file judged writable");
    // Any device with this name as its extension is still a device.
    std::vector<char> device(n + 8);
    std::snprintf(device.data(), device.size(), "com1.%s", name);
    if (PlainLocalName(device.data())) Fail("com1.NAME judged plain");
    std::snprintf(device.data(), device.size(), "NUL .%s", name);
    if (PlainLocalName(device.data())) Fail("NUL .NAME judged plain");
}

void CheckScriptLine(const char* text, std::size_t length) {
    std::vector<char> line(length + 1);
    if (length) std::memcpy(line.data(), text, length);
    line[length] = 0;
    TrimLineEnd(line.data());
    const char* begin = line.data();
    const char* end = begin + length + 1;
    FtpLine parsed;
    ParseFtpLine(line.data(), &parsed);
    if (parsed.ArgCount < 0 || parsed.ArgCount > FtpMaxArgs) Fail("argument count");
    for (int i = 0; i < parsed.ArgCount; ++i) {
        const char* arg = parsed.Args[i];
        if (arg < begin || arg >= end) Fail("argument outside the line");
        if (!arg[0] || std::strpbrk(arg, " \t")) Fail("empty argument or blank inside one");
    }
    // The same words as a command line.
    char* argv[FtpMaxArgs + 2] = {const_cast<char*>("ftp")};
    for (int i = 0; i < parsed.ArgCount; ++i) argv[i + 1] = parsed.Args[i];
    FtpOptions options;
    char reason[64];
    if (!ParseFtpOptions(parsed.ArgCount + 1, argv, &options, reason, sizeof reason)) {
        if (!std::memchr(reason, 0, sizeof reason)) Fail("option reason not terminated");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 64 * 1024) return 0;
    const int outSize = 1 + data[0] % 128;
    const std::size_t length = size - 1;
    std::vector<char> text(data + 1, data + size);  // exactly the input's bytes, unterminated

    // The whole text as a server's reply.
    CheckReply(text.data(), static_cast<int>(length), outSize);

    // Each line as a listed name and as a line of the script.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= length; ++i) {
        if (i < length && text[i] != '\n' && text[i] != 0) continue;
        std::vector<char> name(text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(i));
        name.push_back(0);
        CheckName(name.data());
        CheckScriptLine(text.data() + start, i - start);
        start = i + 1;
    }

    // The whole text as the client's standard error.
    std::vector<char> terminated(text);
    terminated.push_back(0);
    std::vector<char> reason(static_cast<std::size_t>(outSize));
    FtpFailureText(terminated.data(), 1, reason.data(), outSize);
    CheckLine(reason.data(), static_cast<int>(std::strlen(reason.data())), outSize);
    if (!reason[0] && outSize > 1) Fail("an empty failure reason");

    // The same text's lines of what moved, and the user's message of them.
    FtpMoved got, put;
    ReadFtpMovedLines(text.data(), static_cast<int>(length), &got, &put);
    for (const FtpMoved* moved : {&got, &put}) {
        if (moved->Files < 0) Fail("a negative count of files");
        if (moved->Files > 0)
            CheckLine(moved->Name, static_cast<int>(std::strlen(moved->Name)), FtpMovedNameSize);
        std::vector<char> message(static_cast<std::size_t>(outSize));
        FtpMovedMessage(moved == &got ? FtpMovedGet : FtpMovedPut, *moved, "C:\\work", message.data(),
                        outSize);
        if (std::strlen(message.data()) >= static_cast<std::size_t>(outSize))
            Fail("a message past its buffer");
    }
    return 0;
}
