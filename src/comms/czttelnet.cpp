#include "comms/czttelnet.h"

#include <cstring>

namespace {
constexpr int TelnetPort = 23;
constexpr unsigned char TerminalTypeOption = 24;
constexpr unsigned char TerminalTypeIs = 0;
constexpr unsigned char TerminalTypeSend = 1;

// The receive states.
enum : unsigned char {
    Data = 0,
    AfterIac = 1,
    AfterWill = 2,
    AfterWont = 3,
    AfterDo = 4,
    AfterDont = 5,
    AfterSb = 6,
    InSubneg = 7,
    AfterSbTerminalType = 8,
};

// The index of a supported option in the option arrays, or -1.
int OptionIndex(unsigned char option) {
    switch (option) {
        case 0:  // TRANSMIT-BINARY
            return 0;
        case 1:  // ECHO
            return 1;
        case 3:  // SUPPRESS-GO-AHEAD
            return 2;
        case TerminalTypeOption:
            return 3;
        default:
            return -1;
    }
}

// Outgoing data are escaped a piece at a time into a fixed buffer.
constexpr int EscapePiece = 2048;
}  // namespace

CZtTelnet::CZtTelnet(int* error, CZtTVw* view, CZtRxHan* handler) : CZtWSock(error, view, handler) {
    std::strcpy(TerminalType, "wy50");
    ResetOptions();
}

int CZtTelnet::Connect(const char* host) {
    int ok = ConnectTo(host, TelnetPort);
    ResetOptions();
    return ok;
}

int CZtTelnet::Receive(char* buf, int* len) {
    int ok = CZtWSock::Receive(buf, len);
    if (ok && *len > 0) *len = ProcessTelnet(buf, *len);
    return ok;
}

int CZtTelnet::Send(const char* buf, int len) {
    if (!buf || len <= 0) return 0;
    if (!std::memchr(buf, IAC, static_cast<std::size_t>(len))) return CZtWSock::Send(buf, len);
    // All or nothing: the pieces below must not stop half way at the limit.
    if (SendExcess(buf, len) > 0) return 0;
    char out[2 * EscapePiece];
    int done = 0;
    while (done < len) {
        int piece = len - done < EscapePiece ? len - done : EscapePiece;
        int n = 0;
        for (int i = 0; i < piece; ++i) {
            char c = buf[done + i];
            out[n++] = c;
            if (static_cast<unsigned char>(c) == IAC) out[n++] = c;
        }
        // A partial write (rare: the socket's buffer was full) ends the send,
        // as one write does on the plain channel.
        if (CZtWSock::Send(out, n) != n) return done;
        done += piece;
    }
    return done;
}

// Each 0xFF goes out twice.
int CZtTelnet::SendExcess(const char* buf, int len) {
    if (!buf || len <= 0) return 0;
    long long wire = len;
    for (int i = 0; i < len; ++i) wire += static_cast<unsigned char>(buf[i]) == IAC;
    const long long room = SendQueue::Limit - PendingBytes();
    return wire > room ? static_cast<int>(wire - room > 0x7FFFFFFF ? 0x7FFFFFFF : wire - room) : 0;
}

void CZtTelnet::ResetOptions() {
    std::memset(LocalOptions, 0, sizeof LocalOptions);
    std::memset(RemoteOptions, 0, sizeof RemoteOptions);
    TelnetState = Data;
    LastRefusedRemote = 4;
    LastRefusedLocal = 4;
}

int CZtTelnet::ProcessTelnet(char* buf, int len) {
    if (!buf || len <= 0) return 0;
    if (TelnetState == Data && !std::memchr(buf, IAC, static_cast<std::size_t>(len))) return len;
    int out = 0;
    for (int in = 0; in < len; ++in) {
        // Data, and the skipped body of a subnegotiation, run to the next IAC:
        // a run is moved (or passed over) at once, not byte by byte.
        if (TelnetState == Data || TelnetState == InSubneg) {
            const char* from = buf + in;
            const void* iac = std::memchr(from, IAC, static_cast<std::size_t>(len - in));
            const int run = iac ? static_cast<int>(static_cast<const char*>(iac) - from) : len - in;
            if (TelnetState == Data) {
                if (out != in) std::memmove(buf + out, from, static_cast<std::size_t>(run));
                out += run;
            }
            in += run;
            if (in < len) TelnetState = AfterIac;  // buf[in] is the IAC
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(buf[in]);
        switch (TelnetState) {
            case AfterIac:
                TelnetState = Data;
                if (c == IAC) {
                    buf[out++] = static_cast<char>(c);
                } else if (c == WILL) {
                    TelnetState = AfterWill;
                } else if (c == WONT) {
                    TelnetState = AfterWont;
                } else if (c == DO) {
                    TelnetState = AfterDo;
                } else if (c == DONT) {
                    TelnetState = AfterDont;
                } else if (c == SB) {
                    TelnetState = AfterSb;
                }
                break;
            case AfterWill:
                TelnetState = Data;
                OnWill(c);
                break;
            case AfterWont:
                TelnetState = Data;
                OnWont(c);
                break;
            case AfterDo:
                TelnetState = Data;
                OnDo(c);
                break;
            case AfterDont:
                TelnetState = Data;
                OnDont(c);
                break;
            case AfterSb:
                TelnetState = c == IAC ? AfterIac : c == TerminalTypeOption ? AfterSbTerminalType : InSubneg;
                break;
            case AfterSbTerminalType:
                if (c == TerminalTypeSend) SendTerminalType();
                TelnetState = InSubneg;
                break;
            default:  // Data and InSubneg are handled above
                break;
        }
    }
    return out;
}

void CZtTelnet::SendOption(unsigned char command, unsigned char option) {
    int index = OptionIndex(option);
    if (index >= 0) {
        if (command == WILL || command == WONT) LocalOptions[index] |= Pending;
        if (command == DO || command == DONT) RemoteOptions[index] |= Pending;
    }
    const char bytes[3] = {static_cast<char>(IAC), static_cast<char>(command), static_cast<char>(option)};
    CZtWSock::Send(bytes, 3);
}

void CZtTelnet::SendTerminalType() {
    char answer[4 + sizeof TerminalType + 2];
    int n = 0;
    answer[n++] = static_cast<char>(IAC);
    answer[n++] = static_cast<char>(SB);
    answer[n++] = static_cast<char>(TerminalTypeOption);
    answer[n++] = static_cast<char>(TerminalTypeIs);
    const void* end = std::memchr(TerminalType, 0, sizeof TerminalType - 1);
    std::size_t typeLength = end ? static_cast<std::size_t>(static_cast<const char*>(end) - TerminalType)
                                 : sizeof TerminalType - 1;
    std::memcpy(answer + n, TerminalType, typeLength);
    n += static_cast<int>(typeLength);
    answer[n++] = static_cast<char>(IAC);
    answer[n++] = static_cast<char>(SE);
    CZtWSock::Send(answer, n);
}

// An option outside the table is refused with `refusal` (DONT or WONT), but
// only once in a row for the same option, so that a host repeating it does not
// start an endless exchange; answers -1. A supported option answers its index.
int CZtTelnet::IndexOrRefuse(unsigned char option, unsigned char& lastRefused, unsigned char refusal) {
    const int index = OptionIndex(option);
    if (index >= 0) return index;
    if (option != lastRefused) {
        lastRefused = option;
        SendOption(refusal, option);
    }
    return -1;
}

void CZtTelnet::OnWill(unsigned char option) {
    const int index = IndexOrRefuse(option, LastRefusedRemote, DONT);
    if (index < 0) return;
    RemoteOptions[index] = static_cast<unsigned char>((RemoteOptions[index] | Enabled) & ~Pending);
    SendOption(DO, option);
}

void CZtTelnet::OnWont(unsigned char option) {
    const int index = IndexOrRefuse(option, LastRefusedRemote, DONT);
    if (index < 0) return;
    unsigned char old = RemoteOptions[index];
    RemoteOptions[index] = static_cast<unsigned char>(old & ~(Enabled | Pending));
    // A WONT that answers our own pending DONT is not answered again.
    if ((old & Pending) && !(old & Enabled)) return;
    SendOption(DONT, option);
}

void CZtTelnet::OnDo(unsigned char option) {
    const int index = IndexOrRefuse(option, LastRefusedLocal, WONT);
    if (index < 0) return;
    if (LocalOptions[index] & (Enabled | Pending)) {
        LocalOptions[index] = Enabled;
        return;
    }
    LocalOptions[index] |= Enabled;
    SendOption(WILL, option);
}

void CZtTelnet::OnDont(unsigned char option) {
    const int index = IndexOrRefuse(option, LastRefusedLocal, WONT);
    if (index < 0) return;
    unsigned char old = LocalOptions[index];
    LocalOptions[index] = static_cast<unsigned char>(old & ~(Enabled | Pending));
    if ((old & Pending) && !(old & Enabled)) return;
    SendOption(WONT, option);
}
