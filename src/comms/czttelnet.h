// CZtTelnet: the Winsock channel on port 23 with a small Telnet client
// between the socket and the emulator. Every block read is cleaned of Telnet
// commands in place, and the host's negotiation requests are answered at
// once; the terminal never starts a negotiation. Its only agreed option with
// an effect is TERMINAL-TYPE, answered with "wy50".
#pragma once

#include "comms/cztwsock.h"

class CZtTelnet : public CZtWSock {
public:
    CZtTelnet(int* error, CZtTVw* view, CZtRxHan* handler);

    int Connect(const char* host) override;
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
    // Sends IAC command option; for a supported option it first marks the
    // option pending on the side the command speaks for.
    void SendOption(unsigned char command, unsigned char option);

    // Read-only views of the negotiation state, for whoever needs to know it.
    int GetTelnetState() const { return TelnetState; }
    unsigned char GetLocalOption(int index) const { return LocalOptions[index]; }
    unsigned char GetRemoteOption(int index) const { return RemoteOptions[index]; }

    static constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250,
                                   SE = 240;
    static constexpr int OptionCount = 4;
    static constexpr unsigned char Enabled = 0x01, Pending = 0x40;

protected:
    void OnWill(unsigned char option);
    void OnWont(unsigned char option);
    void OnDo(unsigned char option);
    void OnDont(unsigned char option);
    int IndexOrRefuse(unsigned char option, unsigned char& lastRefused, unsigned char refusal);
    void SendTerminalType();

    unsigned char TelnetState = 0;
    unsigned char LocalOptions[OptionCount] = {};
    unsigned char RemoteOptions[OptionCount] = {};
    unsigned char LastRefusedRemote = 4;
    unsigned char LastRefusedLocal = 4;
    char TerminalType[101] = {};
};
