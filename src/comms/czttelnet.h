// CZtTelnet: the Winsock channel on port 23 with a small Telnet client
// between the socket and the emulator. Every block read is cleaned of Telnet
// commands in place, and the host's negotiation requests are answered, all
// answers of a block in one write once the block is cleaned. The options
// follow RFC 1143: only a request that changes an option's state is
// answered, so a host repeating a request (or flooding it) gets one answer.
// The terminal never starts a negotiation. Its agreed options with an effect
// are TERMINAL-TYPE, answered with "wy50", and the window size (NAWS), sent
// as 80 columns and 24 rows when the host asks for it; a host that never
// asks is never told.
#pragma once

#include "comms/cztwsock.h"

class CZtTelnet : public CZtWSock {
public:
    CZtTelnet(int* error, ChannelMessages* view, CZtRxHan* handler);

    int Connect(const char* host) override;
    // Telnet on port; no login line whatever "Method" says.
    int ConnectVia(const char* host, int port, const char* user) override;
    int Receive(char* buf, int* len) override;
    // The terminal's bytes with every 0xFF doubled (IAC IAC), so that the
    // server reads them as data; returns how many of buf's bytes went out.
    int Send(const char* buf, int len) override;
    // Counts the doubled 0xFF bytes too.
    int SendExcess(const char* buf, int len) override;

    // Removes the Telnet commands of buf in place, answers them, and returns
    // the number of data bytes left at the start of buf.
    int ProcessTelnet(char* buf, int len);
    void ResetOptions();
    // Sends IAC command option (with the other answers of the block being
    // read, when one is); for a supported option it first marks the option
    // pending on the side the command speaks for.
    void SendOption(unsigned char command, unsigned char option);
    // The window size's subnegotiation (RFC 1073): IAC SB NAWS, the width and
    // the height as 16-bit numbers (low 16 bits), high byte first, IAC SE;
    // a byte 0xFF of a number is doubled, as in data. Returns its length
    // (at most WindowSizeMax).
    static int WindowSizeBytes(int columns, int rows, char* out);
    static constexpr int WindowSizeMax = 3 + 2 * 4 + 2;

    // Read-only views of the negotiation state, for whoever needs to know it.
    int GetTelnetState() const { return TelnetState; }
    unsigned char GetLocalOption(int index) const { return LocalOptions[index]; }
    unsigned char GetRemoteOption(int index) const { return RemoteOptions[index]; }

    static constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250,
                                   SE = 240;
    // TRANSMIT-BINARY, ECHO, SUPPRESS-GO-AHEAD, TERMINAL-TYPE, NAWS.
    static constexpr int OptionCount = 5;
    // An option's state per RFC 1143: 0 no, Enabled yes, Pending "want yes"
    // (asked for, not yet answered), Enabled | Pending "want no".
    static constexpr unsigned char Enabled = 0x01, Pending = 0x40;
    // The receive state's values: data, after IAC, after IAC WILL / WONT /
    // DO / DONT, after IAC SB, inside a subnegotiation, after IAC SB
    // TERMINAL-TYPE, after IAC inside a subnegotiation.
    static constexpr int StateCount = 10;

protected:
    void OnWill(unsigned char option);
    void OnWont(unsigned char option);
    void OnDo(unsigned char option);
    void OnDont(unsigned char option);
    int IndexOrRefuse(int index, unsigned char option, unsigned char* refused, unsigned char refusal);
    void SendTerminalType();
    void SendWindowSize();
    // Answers wait here while a block is read and go out in one write at its
    // end (or when the buffer is full).
    void QueueAnswer(const char* bytes, int count);
    void SendAnswers();

    static constexpr int AnswerSize = 1024;

    unsigned char TelnetState = 0;
    unsigned char LocalOptions[OptionCount] = {};
    unsigned char RemoteOptions[OptionCount] = {};
    // One bit per option code: an unsupported option refused once on this
    // connection (WILL with DONT, DO with WONT) is not answered again.
    unsigned char RefusedRemote[32] = {};
    unsigned char RefusedLocal[32] = {};
    char TerminalType[101] = {};
    char Answers[AnswerSize] = {};
    int AnswerCount = 0;
    int Processing = 0;  // ProcessTelnet is reading a block
};
