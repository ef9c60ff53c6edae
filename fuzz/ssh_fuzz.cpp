// libFuzzer target: the SSH channel's own code on what an SSH server can
// make it take: the banner, the name, instruction and prompts of
// keyboard-interactive requests, the channel's data, the disconnect reason
// and the error texts, and every step's result in any order. The protocol
// under it is a scripted session fed from the input; the TCP connection is a
// real one to a listener on 127.0.0.1 that this program holds.
//
// Input format: records of a tag byte, a length byte n and n bytes (fewer at
// the end). Tag % 8: 0 banner, 1 keyboard-interactive name, 2 instruction,
// 3 a prompt (its echo flag the length's low bit), 4 a piece of channel
// data, 5 the disconnect reason, 6 the error text, 7 step results (each byte
// picks the next answer of the session's calls, which otherwise succeed).
//
// Checked: every question the user is asked is one line of at most 600
// bytes with no control byte; every piece handed to the emulator is 1 to 500
// bytes of channel data, or the banner, whose bytes are printable or CR LF.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "comms/cztssh.h"
#include "emulation/cztrxhan.h"

namespace {

void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "ssh_fuzz: %s\n", what);
        std::abort();
    }
}

struct Script {
    std::string Banner, Name, Instruction, Disconnect, Error;
    std::vector<std::string> Prompts;
    std::vector<int> Echoes;
    std::deque<std::string> Data;
    std::deque<unsigned char> Results;

    int Pick(int count, int otherwise) {
        if (Results.empty()) return otherwise;
        int r = Results.front() % count;
        Results.pop_front();
        return r;
    }
};

class FuzzSession : public SshTransport {
public:
    explicit FuzzSession(Script* script) : S(script) {}

    int Start(SocketId s, const char*, int, const char*, const char*) override {
        Socket = s;
        return Step();
    }
    int Connect() override { return Step(); }
    int HostKey(char* type, int typeSize, char* blob, int blobSize, char* print, int printSize) override {
        std::snprintf(type, typeSize, "ssh-ed25519");
        std::snprintf(blob, blobSize, "AAAAC3NzaC1lZDI1NTE5");
        std::snprintf(print, printSize, "SHA256:fuzz");
        return S->Pick(8, 1) != 0;
    }
    int Fingerprint(const char*, const char*, char* out, int size) override {
        std::snprintf(out, size, "SHA256:old");
        return 1;
    }
    int AuthNone() override { return Auth(); }
    int AllowedMethods() override { return S->Pick(8, 7); }
    const char* Banner() override { return S->Banner.empty() ? nullptr : S->Banner.c_str(); }
    int LoadKeyFile(const char*, const char*) override { return S->Pick(3, SshKeyLoaded); }
    int AuthKey() override { return Auth(); }
    int AuthPassword(const char*) override { return Auth(); }
    int AuthKeyboard() override { return Auth(); }
    int KeyboardPromptCount() override {
        return S->Pick(4, 0) == 3 ? 1000 : static_cast<int>(S->Prompts.size());
    }
    const char* KeyboardName() override { return S->Name.c_str(); }
    const char* KeyboardInstruction() override { return S->Instruction.c_str(); }
    const char* KeyboardPrompt(int i, int* echo) override {
        if (i < 0 || i >= static_cast<int>(S->Prompts.size())) {
            *echo = 0;
            return nullptr;
        }
        *echo = S->Echoes[i];
        return S->Prompts[i].c_str();
    }
    int SetKeyboardAnswer(int, const char*) override { return S->Pick(16, 0) == 15 ? SshFailed : SshDone; }
    int OpenChannel() override { return Step(); }
    int RequestPty(const char*, int, int) override { return Step(); }
    int RequestShell() override { return Step(); }
    int Read(char* buf, int size) override {
        if (S->Data.empty()) return S->Pick(6, 0) == 5 ? SshReadEnd : 0;
        std::string& front = S->Data.front();
        int n = static_cast<int>(front.size()) < size ? static_cast<int>(front.size()) : size;
        std::memcpy(buf, front.data(), static_cast<std::size_t>(n));
        front.erase(0, static_cast<std::size_t>(n));
        if (front.empty()) S->Data.pop_front();
        return n;
    }
    int Write(const char*, int len) override {
        const int pick = S->Pick(4, 0);
        return pick == 3 ? SshFailed : pick == 2 ? 0 : len;
    }
    int WritePending() override { return 0; }
    int Flush() override { return S->Pick(32, 0) == 31 ? SshFailed : SshDone; }
    int SendKeepalive() override { return S->Pick(8, 0) == 7 ? SshFailed : SshDone; }
    int KeepaliveAnswered() override { return S->Pick(2, 0); }
    const char* ErrorText() override { return S->Error.c_str(); }
    const char* DisconnectMessage() override {
        return S->Disconnect.empty() ? nullptr : S->Disconnect.c_str();
    }
    void End() override {
        if (Socket) ::close(static_cast<int>(PlatformSocketSystemHandle(Socket)));
        Socket = 0;
    }

private:
    int Step() {
        static const int Steps[] = {SshDone, SshAgain, SshFailed};
        return Steps[S->Pick(3, 0)];
    }
    int Auth() {
        static const int Results[] = {SshAuthSuccess, SshAuthAgain, SshAuthDenied,
                                      SshAuthPartial, SshAuthInfo,  SshAuthError};
        return Results[S->Pick(6, 0)];
    }
    Script* S;
    SocketId Socket = 0;
};

struct FuzzStore : SshHostKeyStore {
    int Answer = HostKeyUnknown;
    int Find(const char*, int, const char*, const char*, char* oldType, int typeSize, char* oldBlob,
             int blobSize) override {
        std::snprintf(oldType, typeSize, "ssh-rsa");
        std::snprintf(oldBlob, blobSize, "AAAAold");
        return Answer;
    }
    void StoredTypes(const char*, int, char* out, int size) override { std::snprintf(out, size, "ssh-rsa"); }
    int Remember(const char*, int, const char*, const char*) override { return 1; }
};

struct FuzzAsker : SshAsker {
    Script* S;
    explicit FuzzAsker(Script* script) : S(script) {}
    int AskHostKey(const char*, int, const char*, const char*) override { return S->Pick(3, HostKeyOnce); }
    int AskSecret(int, const char* prompt, int, char* answer, int size) override {
        const std::size_t n = std::strlen(prompt);
        Require(n < 600, "a question longer than its buffer");
        for (std::size_t i = 0; i < n; ++i)
            Require(static_cast<unsigned char>(prompt[i]) >= 0x20 && prompt[i] != 0x7F,
                    "a control byte in a question");
        std::snprintf(answer, size, "answer");
        return S->Pick(8, 1) != 0;
    }
};

struct CheckedReceiver : CZtRxHan {
    void OnReceive(const char* buf, int len) override {
        Require(len >= 1 && len <= 4096, "a piece outside 1..4096 bytes");
        if (len <= CZtTComm::ReadSize) return;  // channel data: any bytes
        for (int i = 0; i < len; ++i) {
            const unsigned char c = static_cast<unsigned char>(buf[i]);
            Require((c >= 0x20 && c != 0x7F) || c == '\r' || c == '\n', "a control byte in the banner");
        }
    }
};

int Listener = -1;
int ListenerPort = 0;

void Listen() {
    Listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Require(::bind(Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(Listener, 16) == 0,
            "no listener on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length);
    ListenerPort = ntohs(address.sin_port);
    ::fcntl(Listener, F_SETFL, O_NONBLOCK);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (Listener < 0) Listen();
    Script script;
    for (std::size_t i = 0; i + 1 < size;) {
        const int tag = data[i] % 8;
        const std::size_t n = data[i + 1];
        const std::size_t start = i + 2;
        const std::size_t take = start + n <= size ? n : size - start;
        const std::string piece(reinterpret_cast<const char*>(data + start), take);
        i = start + take;
        switch (tag) {
            case 0:
                script.Banner = piece.c_str();
                break;
            case 1:
                script.Name = piece.c_str();
                break;
            case 2:
                script.Instruction = piece.c_str();
                break;
            case 3:
                script.Prompts.push_back(piece.c_str());
                script.Echoes.push_back(static_cast<int>(n & 1));
                break;
            case 4:
                if (!piece.empty()) script.Data.push_back(piece);
                break;
            case 5:
                script.Disconnect = piece.c_str();
                break;
            case 6:
                script.Error = piece.c_str();
                break;
            default:
                script.Results.insert(script.Results.end(), piece.begin(), piece.end());
                break;
        }
    }
    FuzzStore store;
    store.Answer = script.Results.empty() ? HostKeyUnknown : static_cast<int>(script.Results.front() % 3) - 1;
    FuzzAsker asker(&script);
    CheckedReceiver receiver;
    int error = 0;
    {
        CZtSsh channel(&error, nullptr, &receiver, new FuzzSession(&script), &store, &asker);
        channel.SetPort(ListenerPort);
        channel.SetUser("fuzz");
        channel.SetKeepaliveMs(1);  // every tick may send one, and the third unanswered ends it
        channel.SetKeyFile((script.Results.size() & 1) ? "key" : nullptr);
        if (channel.Connect("127.0.0.1")) {
            for (int i = 0; i < 64 && channel.IsConnected(); ++i) {
                channel.OnNetworkEvent(i == 63 ? 1 : 0);
                if (i % 8 == 7) channel.OnTimer();
                if (channel.GetPhase() == CZtSsh::Phase::Open && (i & 1)) channel.Send("typed", 5);
            }
        }
    }
    // The peers the listener accepted are closed; the next input connects anew.
    for (;;) {
        int peer = ::accept(Listener, nullptr, nullptr);
        if (peer < 0) break;
        ::close(peer);
    }
    return 0;
}
