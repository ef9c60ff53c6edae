// SendQueue: the bytes a channel still owes the host, in the order they were
// given. A non-blocking socket may take only part of a write, or none of it
// ("would block"); what it did not take waits here and goes out, before
// anything written later, when the socket can take more. A fixed ring of
// Capacity bytes, allocated with the channel.
#pragma once

class SendQueue {
public:
    static constexpr int Capacity = 64 * 1024;

    int Size() const { return Count; }
    int Empty() const { return Count == 0; }
    int Room() const { return Capacity - Count; }
    // Appends at most Room() bytes of buf; returns how many it took.
    int Append(const char* buf, int len);
    // The longest run of waiting bytes that lies in one piece of the ring
    // (the oldest first), and its length in *len; null when empty.
    const char* Front(int* len) const;
    // Drops the n oldest bytes (n at most Size()).
    void Consume(int n);
    void Clear() { Head = Count = 0; }

private:
    char Ring[Capacity];
    int Head = 0;   // index of the oldest byte
    int Count = 0;  // bytes waiting
};
