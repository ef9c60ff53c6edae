// SendQueue: the bytes a channel still owes the host, in the order they were
// given. A non-blocking socket may take only part of a write, or none of it
// ("would block"); what it did not take waits here and goes out, before
// anything written later, when the socket can take more.
//
// The bytes wait in chunks of ChunkSize taken from the heap as they are
// needed (one spare is kept, so that a queue that fills and drains again and
// again does not allocate each time) and given back as they are sent. At
// most Limit bytes wait: a host that stops reading holds at most that much of
// the terminal's memory.
#pragma once

class SendQueue {
public:
    static constexpr int ChunkSize = 64 * 1024;
    static constexpr int Limit = 16 * 1024 * 1024;

    SendQueue() = default;
    SendQueue(const SendQueue&) = delete;
    SendQueue& operator=(const SendQueue&) = delete;
    ~SendQueue();

    int Size() const { return Count; }
    int Empty() const { return Count == 0; }
    int Room() const { return Limit - Count; }
    // Appends at most Room() bytes of buf; returns how many it took (fewer
    // than that only when no memory could be had for a chunk).
    int Append(const char* buf, int len);
    // The longest run of waiting bytes that lies in one piece (the oldest
    // first), and its length in *len; null when empty.
    const char* Front(int* len) const;
    // Drops the n oldest bytes (n at most Size()).
    void Consume(int n);
    // Drops everything and gives the chunks back.
    void Clear();

private:
    // Head is below ChunkSize and Count at most Limit, so the bytes span at
    // most this many chunks.
    static constexpr int MaxChunks = Limit / ChunkSize + 1;

    char* TakeChunk();
    void GiveBack(char* chunk);

    char* Chunks[MaxChunks] = {};  // a ring of the chunks in use, the oldest at First
    int First = 0;
    int Used = 0;   // chunks in use
    int Head = 0;   // offset of the oldest byte in the first chunk
    int Count = 0;  // bytes waiting
    char* Spare = nullptr;
};
