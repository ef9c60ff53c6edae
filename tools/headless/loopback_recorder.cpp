#include "headless/loopback_recorder.h"

#include <cstdio>

int LoopbackRecorder::Receive(char*, int* len) {
    if (len) *len = 0;
    return 1;
}

int LoopbackRecorder::Send(const char* buf, int len) {
    if (!buf || len <= 0) return 0;
    std::size_t n = static_cast<std::size_t>(len);
    std::size_t room = KeepLimit - Kept.size();
    std::size_t take = n < room ? n : room;
    Kept.append(buf, take);
    DroppedBytes += n - take;
    return len;
}

// The loopback has no network address of its own; the terminal asks for one
// only to answer EM.
void LoopbackRecorder::GetLocalAddress(char* buf, unsigned size) {
    if (buf && size) std::snprintf(buf, size, "%s", "127.0.0.1");
}
