// SendQueue: implementation
#include "comms/send_queue.h"

#include <cstring>
#include <new>

SendQueue::~SendQueue() {
    Clear();
    delete[] Spare;
}

char* SendQueue::TakeChunk() {
    char* chunk = Spare;
    Spare = nullptr;
    return chunk ? chunk : new (std::nothrow) char[ChunkSize];
}

void SendQueue::GiveBack(char* chunk) {
    if (!Spare) {
        Spare = chunk;
        return;
    }
    delete[] chunk;
}

int SendQueue::Append(const char* buf, int len) {
    if (!buf || len <= 0) return 0;
    const int want = len < Room() ? len : Room();
    int taken = 0;
    while (taken < want) {
        const int end = Head + Count;  // offset of the tail from the first chunk's start
        const int chunk = end / ChunkSize;
        const int offset = end % ChunkSize;
        if (chunk >= Used) {
            char* fresh = TakeChunk();
            if (!fresh) break;
            Chunks[(First + Used) % MaxChunks] = fresh;
            ++Used;
        }
        int piece = ChunkSize - offset;
        if (piece > want - taken) piece = want - taken;
        std::memcpy(Chunks[(First + chunk) % MaxChunks] + offset, buf + taken,
                    static_cast<std::size_t>(piece));
        taken += piece;
        Count += piece;
    }
    return taken;
}

const char* SendQueue::Front(int* len) const {
    int run = ChunkSize - Head < Count ? ChunkSize - Head : Count;
    if (len) *len = run;
    return run > 0 ? Chunks[First] + Head : nullptr;
}

void SendQueue::Consume(int n) {
    if (n <= 0) return;
    if (n > Count) n = Count;
    Head += n;
    Count -= n;
    while (Used > 0 && (Head >= ChunkSize || Count == 0)) {
        GiveBack(Chunks[First]);
        Chunks[First] = nullptr;
        First = (First + 1) % MaxChunks;
        --Used;
        Head = Head >= ChunkSize ? Head - ChunkSize : 0;
    }
    if (Count == 0) Head = 0;
}

void SendQueue::Clear() {
    Consume(Count);
    while (Used > 0) {
        GiveBack(Chunks[First]);
        Chunks[First] = nullptr;
        First = (First + 1) % MaxChunks;
        --Used;
    }
    First = Head = Count = 0;
}
