// SendQueue: bytes come out in the order they went in, across its chunks'
// ends, and a full queue (16 MiB waiting) takes only what fits.
#include <gtest/gtest.h>

#include <string>

#include "comms/send_queue.h"

namespace {

// Takes everything out, one contiguous run at a time.
std::string Drain(SendQueue& queue, int most = SendQueue::Limit) {
    std::string out;
    int run = 0;
    while (const char* front = queue.Front(&run)) {
        int take = run < most ? run : most;
        out.append(front, static_cast<std::size_t>(take));
        queue.Consume(take);
    }
    return out;
}

TEST(SendQueue, KeepsOrderAcrossChunkEnds) {
    SendQueue queue;
    std::string in;
    std::string out;
    // Pieces of an odd size, drained in small runs, so that the head and the
    // tail pass a chunk's end many times.
    for (int round = 0; round < 40; ++round) {
        std::string piece(7001, '\0');
        for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<char>((round * 131 + i) & 0xFF);
        ASSERT_EQ(queue.Append(piece.data(), static_cast<int>(piece.size())), 7001);
        in += piece;
        if (round % 3 == 2) out += Drain(queue, 999);
    }
    out += Drain(queue);
    EXPECT_EQ(out, in);
    EXPECT_TRUE(queue.Empty());
}

TEST(SendQueue, AFullQueueTakesOnlyWhatFits) {
    SendQueue queue;
    std::string big(SendQueue::Limit + 10, 'a');
    EXPECT_EQ(queue.Append(big.data(), static_cast<int>(big.size())), SendQueue::Limit);
    EXPECT_EQ(queue.Room(), 0);
    EXPECT_EQ(queue.Append("b", 1), 0);
    queue.Consume(5);
    EXPECT_EQ(queue.Append("bbbbbb", 6), 5);
    std::string out = Drain(queue);
    EXPECT_EQ(out, std::string(SendQueue::Limit - 5, 'a') + "bbbbb");
}

}  // namespace
