#include "headless/typing.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "control/czttctl.h"
#include "control/paste_text.h"
#include "control/typed_chars.h"
#include "emulation/czttemu.h"
#include "headless/connect_session.h"

namespace {
constexpr int TypeSize = 4096;
// The most of a file --paste sends: a pasted text is one send, held whole.
constexpr long PasteLimit = 16L << 20;
}  // namespace

void ResolveHeadlessConnection(const HeadlessOptions& options, const char* given, char* host,
                               HostConnection* conn) {
    std::snprintf(host, HeadlessHostSize, "%s", given ? given : "");
    ConnectionOverrides over;
    if (char* colon = std::strrchr(host, ':')) {
        // The options checked the port already.
        ParsePortText(colon + 1, &over.Port);
        over.HasPort = 1;
        *colon = 0;
    }
    if (options.Method) over.HasMethod = ParseMethodName(options.Method, &over.Method);
    if (options.Port) {
        over.Port = options.Port;
        over.HasPort = 1;
    }
    if (options.User) {
        std::snprintf(over.User, sizeof over.User, "%s", options.User);
        over.HasUser = 1;
    }
    if (options.Profile) over.HasProfile = ParseProfileName(options.Profile, &over.Profile);
    if (options.Backspace) over.HasBackspace = ParseBackspaceName(options.Backspace, &over.BackspaceDel);
    ResolveConnection(host, over, conn);
}

int PressTypeAndPaste(const HeadlessOptions& options, CZtTCtl* controller) {
    CZtTEmu* emulator = controller->GetEmulator();
    for (int i = 0; emulator && i < options.KeyCount; ++i) emulator->OnKey(options.Keys[i]);
    const TypingRules rules = TypingRulesFor(controller->GetConnection());
    if (options.Type) {
        // One character message per character, as the window gets them.
        char text[TypeSize];
        const int n = DecodeEscapes(options.Type, text, TypeSize);
        for (int i = 0; i < n; ++i) {
            char bytes[TypedBytesMax];
            const int count = TypedBytes(static_cast<unsigned char>(text[i]), 1, bytes, nullptr, rules);
            controller->SendToHost(bytes, count);
        }
    }
    if (!options.Paste) return 1;
    std::FILE* file = std::fopen(options.Paste, "rb");
    if (!file) {
        std::fprintf(stderr, "davorede-headless: cannot open %s: %s\n", options.Paste, std::strerror(errno));
        return 0;
    }
    std::vector<char> text;
    char block[4096];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0 && static_cast<long>(text.size()) < PasteLimit)
        text.insert(text.end(), block, block + n);
    std::fclose(file);
    if (static_cast<long>(text.size()) > PasteLimit) text.resize(static_cast<std::size_t>(PasteLimit));
    // The clipboard's text ends at its first zero byte.
    const void* zero = std::memchr(text.data(), 0, text.size());
    const int length = static_cast<int>(zero ? static_cast<const char*>(zero) - text.data()
                                             : static_cast<long>(text.size()));
    std::vector<char> mended(static_cast<std::size_t>(PasteMendedSize(length)) + 1);
    const int sent =
        MendPasteLineEnds(text.data(), length, rules.Enter, mended.data(), static_cast<int>(mended.size()));
    controller->SendToHost(mended.data(), sent);
    return 1;
}
