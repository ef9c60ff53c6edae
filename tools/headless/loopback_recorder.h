// LoopbackRecorder: the headless terminal's channel until it has a network
// one. It counts as connected, so the terminal's replies go to it instead of
// beeping, and it keeps the bytes sent so that they can be printed after the
// run. It receives nothing: the host bytes come from the input file.
#pragma once

#include <cstddef>
#include <string>

#include "comms/czttcomm.h"

class LoopbackRecorder : public CZtTComm {
public:
    // Replies beyond this many bytes are counted, not kept: a hostile input
    // that keeps asking for whole pages cannot grow the memory without end.
    static constexpr std::size_t KeepLimit = std::size_t{1} << 24;

    LoopbackRecorder() : CZtTComm(nullptr, nullptr, nullptr) {}

    int CheckError() override { return 0; }
    int Connect(const char*) override { return Connected = 1; }
    void Close() override { Connected = 0; }
    int IsConnected() override { return Connected; }
    int Receive(char* buf, int* len) override;
    int Send(const char* buf, int len) override;
    void GetLocalAddress(char* buf, unsigned size) override;
    int ConnectWithLogin(const char*, int, const char*) override { return Connected = 1; }

    const std::string& Sent() const { return Kept; }
    std::size_t Dropped() const { return DroppedBytes; }

private:
    int Connected = 1;
    std::string Kept;
    std::size_t DroppedBytes = 0;
};
