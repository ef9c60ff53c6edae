/*
 * Builds a byte string from randomly chosen tokens and cuts such a string into blocks of random
 * size. Both functions draw from the caller's generator and advance it, so the order of calls
 * affects what each one yields. Joining the blocks in order gives back the stream, and a cut may
 * fall inside an escape sequence.
 */
#include "support/random_stream.h"

std::string RandomStream(std::mt19937& random, int tokens) {
    std::string s;
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int t = 0; t < tokens; ++t) {
        switch (pick(12)) {
            case 0:
            case 1:
            case 2: {
                // One run in four may reach 200 characters, the others stop at 30.
                const int n = 1 + pick(pick(4) == 0 ? 200 : 30);
                for (int i = 0; i < n; ++i) {
                    const int kind = pick(10);
                    // Of ten draws, seven give 0x20 to 0x7F, two give 0x30 to 0x3F and one gives a
                    // high byte.
                    s += static_cast<char>(kind < 7   ? 0x20 + pick(0x60)
                                           : kind < 9 ? 0x30 + pick(16)
                                                      : 0x80 + pick(128));
                }
                break;
            }
            case 3:
                s += pick(2) ? "\r\n" : "\n";
                break;
            case 4:
                s += static_cast<char>("\b\t\x0b\x0c\x10\x15\x1e\x1f\x1a"[pick(9)]);
                break;
            case 5:
                s += "\x1b=";
                // Two times in three the byte is one of 25 values from 0x20; otherwise it is any
                // byte. The next byte does the same with 80 values.
                s += static_cast<char>(pick(3) ? 0x20 + pick(25) : pick(256));
                s += static_cast<char>(pick(3) ? 0x20 + pick(80) : pick(256));
                break;
            case 6:
                s += "\x1bH";
                s += static_cast<char>(pick(3) == 0 ? 0x30 + pick(16) : pick(2) ? 0x02 : 0x03);
                break;
            case 7:
                s += '\x1b';
                // This byte may itself open a longer sequence, such as G, which then takes its
                // operand from the next token.
                s += static_cast<char>(pick(256));
                break;
            case 8:
                s += static_cast<char>(pick(0x20));
                break;
            case 9:
                // A field attribute: the marks it leaves split later text runs.
                s += "\x1bG";
                s += "0248p1"[pick(6)];
                break;
            case 10:
                s += pick(2) ? "\x1b&" : "\x1b'";  // protect mode on / off
                break;
            default:
                s += "\x1bH\x02";
                break;
        }
    }
    return s;
}

std::vector<std::string> RandomBlocks(std::mt19937& random, const std::string& s) {
    std::vector<std::string> blocks;
    for (size_t at = 0; at < s.size();) {
        const size_t n = 1 + random() % (random() % 4 == 0 ? 600 : 40);
        // substr shortens the last block to what is left; at then passes the end and the loop
        // stops. An empty stream gives no blocks.
        blocks.push_back(s.substr(at, n));
        at += n;
    }
    return blocks;
}
