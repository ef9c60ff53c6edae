// SendQueue: implementation
#include "comms/send_queue.h"

#include <cstring>

int SendQueue::Append(const char* buf, int len) {
    if (!buf || len <= 0) return 0;
    const int take = len < Room() ? len : Room();
    // The free space may wrap: with Head 65530 and Count 4, tail is 65534, so of 5 bytes 2 go at
    // the end and 3 at the start.
    int tail = (Head + Count) % Capacity;
    int first = Capacity - tail < take ? Capacity - tail : take;
    std::memcpy(Ring + tail, buf, static_cast<std::size_t>(first));
    if (take > first) std::memcpy(Ring, buf + first, static_cast<std::size_t>(take - first));
    Count += take;
    return take;
}

const char* SendQueue::Front(int* len) const {
    const int run = Capacity - Head < Count ? Capacity - Head : Count;
    if (len) *len = run;
    return run > 0 ? Ring + Head : nullptr;
}

void SendQueue::Consume(int n) {
    if (n <= 0) return;
    if (n > Count) n = Count;
    Head = (Head + n) % Capacity;
    Count -= n;
    // Rewinding an empty ring lets the next Append lie in one piece, so Front can offer it whole.
    if (Count == 0) Head = 0;
}
