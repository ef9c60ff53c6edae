// What a typed character sends (repeat count, CR LF, the 100-byte cap) and the
// key codes of the virtual keys with their modifier bits.
#include <gtest/gtest.h>

#include <string>

#include "control/typed_chars.h"
#include "control/virtual_keys.h"

namespace {
std::string Typed(unsigned char ch, unsigned repeat, int* capped) {
    char out[TypedBytesMax];
    const int n = TypedBytes(ch, repeat, out, capped);
    return std::string(out, static_cast<size_t>(n));
}

TEST(TypedChars, RepeatCountAndEnter) {
    int capped = -1;
    EXPECT_EQ(Typed('a', 1, &capped), "a");
    EXPECT_EQ(capped, 0);
    EXPECT_EQ(Typed('a', 0, &capped), "a");
    EXPECT_EQ(Typed('\r', 1, &capped), "\r\n");
    EXPECT_EQ(Typed('\r', 3, &capped), "\r\n\r\n");  // ceil(3 / 2) pairs
    EXPECT_EQ(Typed('\r', 4, &capped), "\r\n\r\n");
    EXPECT_EQ(Typed('a', 150, &capped), std::string(100, 'a'));
    EXPECT_EQ(capped, 1);
    EXPECT_EQ(Typed('\r', 101, &capped).size(), 100u);
    EXPECT_EQ(Typed('\r', 100, &capped).size(), 100u);
    EXPECT_EQ(capped, 0);
}

TEST(VirtualKeys, CodesAndModifiers) {
    struct Case {
        unsigned Vk;
        int Shift, Alt, Ctrl;
        unsigned Code;
    } cases[] = {
        {0x41, 0, 0, 0, 0},       // the letter A is a character, not a key here
        {0x70, 0, 0, 0, 0x10A},   // F1
        {0x2F, 0, 0, 0, 0x10A},   // Help is F1 too
        {0x7F, 0, 0, 0, 0x119},   // F16
        {0x70, 1, 0, 0, 0x110A},  // Shift+F1
        {0x70, 0, 1, 0, 0x410A},  // Alt+F1
        {0x70, 1, 0, 1, 0x310A},  // Ctrl+Shift+F1
        {0x21, 0, 0, 1, 0x2108},  // Ctrl+Page Up
        {0x21, 1, 1, 1, 0x7108},  // all three with Page Up
        {0x26, 0, 0, 1, 0x2102},  // Ctrl+Up
        {0x03, 0, 0, 0, 0x11B},   // Ctrl+Break
        {0x2E, 0, 0, 0, 0x105},   // Delete
        {0x79, 0, 0, 0, 0x113},   // F10 maps, although the window never sees it
        {0x80, 0, 0, 0, 0},       // F17 is not a key of the terminal
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeForVirtualKey(c.Vk, c.Shift, c.Alt, c.Ctrl), c.Code) << std::hex << c.Vk;
}

TEST(VirtualKeys, MapHasNoDuplicates) {
    for (int i = 0; i < VirtualKeyCount; ++i)
        for (int j = i + 1; j < VirtualKeyCount; ++j)
            EXPECT_NE(VirtualKeyMap[i].VirtualKey, VirtualKeyMap[j].VirtualKey);
}
}  // namespace
