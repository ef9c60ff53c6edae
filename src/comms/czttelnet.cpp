#include "comms/czttelnet.h"

#include <cstring>
#include <initializer_list>

#include "comms/channel_messages.h"

namespace {
constexpr int TelnetPort = 23;
constexpr unsigned char TerminalTypeOption = 24;
constexpr unsigned char TerminalTypeIs = 0;
constexpr unsigned char TerminalTypeSend = 1;
constexpr unsigned char WindowSizeOption = 31;  // NAWS, RFC 1073
// The size the host's tty is told: the 80 columns and 24 data rows (the
// status row is the terminal's own, as terminfo's wy50 has it: lines#24).
constexpr int WindowColumns = 80;
constexpr int WindowRows = 24;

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
    SubnegIac = 9,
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
        case WindowSizeOption:
            return 4;
        default:
            return -1;
    }
}

// The host's side of an option: as the terminal's, but the window size is
// only ever told by the terminal (RFC 1073), so a host offering its own is
// refused as an option the terminal does not know.
int RemoteOptionIndex(unsigned char option) {
    return option == WindowSizeOption ? -1 : OptionIndex(option);
}

// Outgoing data are escaped a piece at a time into a fixed buffer.
constexpr int EscapePiece = 2048;
}  // namespace

CZtTelnet::CZtTelnet(int* error, ChannelMessages* view, CZtRxHan* handler) : CZtWSock(error, view, handler) {
    std::strcpy(TerminalType, "wy50");
    ResetOptions();
}

// The reset follows ConnectTo, so a command left half read by the former connection cannot swallow
// the first bytes of the new one.
int CZtTelnet::Connect(const char* host) {
    int ok = ConnectTo(host, TelnetPort);
    ResetOptions();
    return ok;
}

int CZtTelnet::ConnectVia(const char* host, int port, const char* user) {
    (void)user;
    int ok = OpenCopied(host, port);
    ResetOptions();
    return ok;
}

// A block holding nothing but commands succeeds with *len 0, so a caller must not take zero bytes
// for a failure.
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
    std::memset(RefusedRemote, 0, sizeof RefusedRemote);
    std::memset(RefusedLocal, 0, sizeof RefusedLocal);
    TelnetState = Data;
    AnswerCount = 0;
}

int CZtTelnet::ProcessTelnet(char* buf, int len) {
    if (!buf || len <= 0) return 0;
    if (TelnetState == Data && !std::memchr(buf, IAC, static_cast<std::size_t>(len))) return len;
    Processing = 1;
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
                in += run;
                if (in < len) TelnetState = AfterIac;  // buf[in] is the IAC
            } else {
                in += run;
                if (in < len) TelnetState = SubnegIac;
            }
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
                TelnetState = c == IAC ? SubnegIac : c == TerminalTypeOption ? AfterSbTerminalType : InSubneg;
                break;
            case AfterSbTerminalType:
                if (c == TerminalTypeSend) SendTerminalType();
                TelnetState = c == IAC ? SubnegIac : InSubneg;
                break;
            case SubnegIac:
                // Only IAC SE ends a subnegotiation: IAC IAC is a 0xFF of its
                // body, and any other command inside it is dropped with the
                // body.
                TelnetState = c == SE ? Data : InSubneg;
                break;
            default:  // Data and InSubneg are handled above
                break;
        }
    }
    Processing = 0;
    SendAnswers();
    return out;
}

void CZtTelnet::QueueAnswer(const char* bytes, int count) {
    if (count <= 0 || count > AnswerSize) return;
    if (AnswerCount + count > AnswerSize) SendAnswers();
    std::memcpy(Answers + AnswerCount, bytes, static_cast<std::size_t>(count));
    AnswerCount += count;
    if (!Processing) SendAnswers();
}

void CZtTelnet::SendAnswers() {
    if (AnswerCount <= 0) return;
    const int count = AnswerCount;
    AnswerCount = 0;
    CZtWSock::Send(Answers, count);
}

void CZtTelnet::SendOption(unsigned char command, unsigned char option) {
    int index = OptionIndex(option);
    if (index >= 0) {
        if (command == WILL || command == WONT) LocalOptions[index] |= Pending;
        if (command == DO || command == DONT) RemoteOptions[index] |= Pending;
    }
    const char bytes[3] = {static_cast<char>(IAC), static_cast<char>(command), static_cast<char>(option)};
    QueueAnswer(bytes, 3);
}

int CZtTelnet::WindowSizeBytes(int columns, int rows, char* out) {
    int n = 0;
    out[n++] = static_cast<char>(IAC);
    out[n++] = static_cast<char>(SB);
    out[n++] = static_cast<char>(WindowSizeOption);
    for (const int value : {columns, rows}) {
        for (const int byte : {(value >> 8) & 0xFF, value & 0xFF}) {
            out[n++] = static_cast<char>(byte);
            if (byte == IAC) out[n++] = static_cast<char>(IAC);
        }
    }
    out[n++] = static_cast<char>(IAC);
    out[n++] = static_cast<char>(SE);
    return n;
}

void CZtTelnet::SendWindowSize() {
    char answer[WindowSizeMax];
    QueueAnswer(answer, WindowSizeBytes(WindowColumns, WindowRows, answer));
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
    QueueAnswer(answer, n);
}

// An option outside the table is never agreed: a request to enable it (WILL,
// DO) is refused with `refusal` (DONT or WONT) the first time on this
// connection and not answered again, so a host repeating it, or cycling
// through options, cannot start an endless exchange; a request to disable it
// (WONT, DONT) is no change and gets no answer. Answers -1. A supported
// option (index, its place in the option arrays) answers its index.
int CZtTelnet::IndexOrRefuse(int index, unsigned char option, unsigned char* refused, unsigned char refusal) {
    if (index >= 0) return index;
    if (!refused) return -1;
    unsigned char& bits = refused[option >> 3];
    const unsigned char bit = static_cast<unsigned char>(1u << (option & 7));
    if (!(bits & bit)) {
        bits |= bit;
        SendOption(refusal, option);
    }
    return -1;
}

// The host's side (RFC 1143, "him"); the terminal agrees to every supported
// option the host offers.
void CZtTelnet::OnWill(unsigned char option) {
    const int index = IndexOrRefuse(RemoteOptionIndex(option), option, RefusedRemote, DONT);
    if (index < 0) return;
    const unsigned char state = RemoteOptions[index];
    if (state == 0) {
        SendOption(DO, option);
        RemoteOptions[index] = Enabled;  // DO answers here: it asks nothing
    } else if (state == Pending) {
        RemoteOptions[index] = Enabled;  // the answer to our DO
    } else if (state == (Enabled | Pending)) {
        RemoteOptions[index] = 0;  // a DONT answered by WILL: the host keeps it off
    }
}

void CZtTelnet::OnWont(unsigned char option) {
    const int index = IndexOrRefuse(RemoteOptionIndex(option), option, nullptr, DONT);
    if (index < 0) return;
    const unsigned char state = RemoteOptions[index];
    RemoteOptions[index] = 0;
    if (state == Enabled) {
        SendOption(DONT, option);
        RemoteOptions[index] = 0;
    }
}

// The terminal's side (RFC 1143, "us"); it does every supported option the
// host asks for. A DO of the window size that leaves the option agreed is
// followed by the size (RFC 1073): after the WILL it answers with, and also
// on a DO repeated while agreed, which gets no second WILL but is a host
// asking for the size again.
void CZtTelnet::OnDo(unsigned char option) {
    const int index = IndexOrRefuse(OptionIndex(option), option, RefusedLocal, WONT);
    if (index < 0) return;
    const unsigned char state = LocalOptions[index];
    if (state == 0) {
        SendOption(WILL, option);
        LocalOptions[index] = Enabled;  // WILL answers here: it asks nothing
    } else if (state == Pending) {
        LocalOptions[index] = Enabled;
    } else if (state == (Enabled | Pending)) {
        LocalOptions[index] = 0;
    }
    if (option == WindowSizeOption && LocalOptions[index] == Enabled) SendWindowSize();
}

void CZtTelnet::OnDont(unsigned char option) {
    const int index = IndexOrRefuse(OptionIndex(option), option, nullptr, WONT);
    if (index < 0) return;
    const unsigned char state = LocalOptions[index];
    LocalOptions[index] = 0;
    if (state == Enabled) {
        SendOption(WONT, option);
        LocalOptions[index] = 0;
    }
}
