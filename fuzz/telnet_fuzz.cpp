// libFuzzer target: CZtTelnet::ProcessTelnet on arbitrary blocks, its
// answers sent through the real socket calls into one end of a socket pair.
//
// Input format: a sequence of blocks, each a length byte n and then n + 1
// bytes (fewer at the end of the input). Every block is copied into a heap
// buffer of exactly its size, so that a read or write past it is caught by
// AddressSanitizer.
//
// Checked after every block: the data count lies within the block; the data
// equal what a plain byte-by-byte reading of the Telnet stream leaves
// (Reference below); the state is one of the ten; and everything sent to
// the host is a run of IAC command option triples, terminal-type answers and
// window sizes, no more triples and sizes than commands received and no
// refusal repeated.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "comms/czttelnet.h"
#include "settings/settings.h"

namespace {

// The Telnet channel with the sending end of a socket pair as its socket.
class PairedTelnet : public CZtTelnet {
public:
    PairedTelnet(int* error, int fd) : CZtTelnet(error, nullptr, nullptr) {
        SocketHandle = static_cast<SocketId>(fd) + 1;
    }
};

// The data a Telnet reader keeps, one byte at a time, and the negotiation
// commands it reads. Only IAC SE ends a subnegotiation.
struct Reference {
    enum { Data, AfterIac, AfterCommand, AfterSb, AfterSbType, InSubneg, SubnegIac } State = Data;
    std::size_t Commands = 0;
    std::string Feed(const unsigned char* p, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = p[i];
            switch (State) {
                case Data:
                    if (c == 0xFF)
                        State = AfterIac;
                    else
                        out += static_cast<char>(c);
                    break;
                case AfterIac:
                    State = c >= 0xFB && c <= 0xFE ? AfterCommand : c == 0xFA ? AfterSb : Data;
                    if (c == 0xFF) out += '\xFF';
                    break;
                case AfterCommand:
                    ++Commands;
                    State = Data;
                    break;
                case AfterSb:
                    State = c == 0xFF ? SubnegIac : c == 24 ? AfterSbType : InSubneg;
                    break;
                case AfterSbType:
                    State = c == 0xFF ? SubnegIac : InSubneg;
                    break;
                case InSubneg:
                    if (c == 0xFF) State = SubnegIac;
                    break;
                case SubnegIac:
                    State = c == 0xF0 ? Data : InSubneg;
                    break;
            }
        }
        return out;
    }
};

// The options the terminal agrees to: on its own side (WILL, WONT) also the
// window size, NAWS, which only the terminal tells.
bool Supported(unsigned char command, unsigned char option) {
    const bool ownSide = command == 0xFB || command == 0xFC;
    return option == 0 || option == 1 || option == 3 || option == 24 || (ownSide && option == 31);
}

// Every answer: IAC WILL/WONT/DO/DONT option, IAC SB 24 0 type IAC SE, or
// IAC SB 31 0 80 0 24 IAC SE (the window size); no more option answers than
// commands received (each answers one change), no more sizes (each follows
// a DO), and an unsupported option refused at most once per side.
bool AnswersWellFormed(const std::string& sent, std::size_t commands) {
    std::size_t i = 0, answers = 0, sizes = 0;
    bool refused[2][256] = {};
    while (i < sent.size()) {
        if (sent.size() - i < 3 || static_cast<unsigned char>(sent[i]) != 0xFF) return false;
        const unsigned char command = static_cast<unsigned char>(sent[i + 1]);
        if (command >= 0xFB && command <= 0xFE) {
            const unsigned char option = static_cast<unsigned char>(sent[i + 2]);
            if (!Supported(command, option)) {
                if (command != 0xFC && command != 0xFE) return false;  // only WONT and DONT refuse
                bool& seen = refused[command == 0xFC][option];
                if (seen) return false;
                seen = true;
            }
            ++answers;
            i += 3;
            continue;
        }
        const std::string windowSize("\xFF\xFA\x1F\0\x50\0\x18\xFF\xF0", 9);
        if (sent.compare(i, windowSize.size(), windowSize) == 0) {
            ++sizes;
            i += windowSize.size();
            continue;
        }
        if (command != 0xFA || sent.compare(i + 2, 2, std::string("\x18\0", 2)) != 0) return false;
        const std::size_t end = sent.find("\xFF\xF0", i + 4);
        if (end == std::string::npos || end - (i + 4) > 100) return false;
        i = end + 2;
    }
    return answers <= commands && sizes <= commands;
}

void EnterScratchSettings() {
    static bool done = false;
    if (done) return;
    std::error_code error;
    const auto dir = std::filesystem::temp_directory_path(error) / "davorede-telnet-fuzz";
    std::filesystem::create_directories(dir, error);
    SetSettingsDirectory(dir.string().c_str());
    done = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterScratchSettings();
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return 0;
    ::fcntl(pair[0], F_SETFL, ::fcntl(pair[0], F_GETFL) | O_NONBLOCK);
    int error = 0;
    PairedTelnet telnet(&error, pair[0]);
    Reference reference;
    std::string sent;
    std::size_t at = 0;
    while (at < size) {
        std::size_t n = static_cast<std::size_t>(data[at++]) + 1;
        if (n > size - at) n = size - at;
        if (n == 0) break;
        char* block = static_cast<char*>(std::malloc(n));
        std::memcpy(block, data + at, n);
        const int kept = telnet.ProcessTelnet(block, static_cast<int>(n));
        if (kept < 0 || static_cast<std::size_t>(kept) > n) std::abort();
        if (reference.Feed(data + at, n) != std::string(block, static_cast<std::size_t>(kept))) std::abort();
        std::free(block);
        if (telnet.GetTelnetState() >= CZtTelnet::StateCount) std::abort();
        char buf[4096];
        for (ssize_t r; (r = ::recv(pair[1], buf, sizeof buf, MSG_DONTWAIT)) > 0;) sent.append(buf, r);
        at += n;
    }
    telnet.Close();
    ::close(pair[1]);
    if (!AnswersWellFormed(sent, reference.Commands)) std::abort();
    return 0;
}
