/*
 * Translates Windows virtual keys into the terminal's key codes by searching a fixed table and
 * adding the bits of the held modifiers. The table holds unmodified keys only, so one entry serves
 * every Shift, Alt and Ctrl combination.
 */
#include "control/virtual_keys.h"

#include "emulation/cztkeys.h"

namespace {
// The Windows virtual-key codes, by number: the core does not see <windows.h>.
constexpr unsigned VkCancel = 0x03, VkPrior = 0x21, VkNext = 0x22, VkEnd = 0x23, VkHome = 0x24, VkLeft = 0x25,
                   VkUp = 0x26, VkRight = 0x27, VkDown = 0x28, VkInsert = 0x2D, VkDelete = 0x2E,
                   VkHelp = 0x2F, VkF1 = 0x70;
}  // namespace

// Twelve single keys and sixteen function keys make up VirtualKeyCount, 28. The function keys rely
// on consecutive codes on both sides, from 0x70 to 0x7F; Help shares F1's code.
const VirtualKeyEntry VirtualKeyMap[VirtualKeyCount] = {
    {VkCancel, Key::Break},    {VkPrior, Key::PageUp},    {VkNext, Key::PageDown},
    {VkEnd, Key::End},         {VkHome, Key::Home},       {VkLeft, Key::Left},
    {VkUp, Key::Up},           {VkRight, Key::Right},     {VkDown, Key::Down},
    {VkInsert, Key::Insert},   {VkDelete, Key::Delete},   {VkHelp, Key::F1},
    {VkF1 + 0, Key::F1 + 0},   {VkF1 + 1, Key::F1 + 1},   {VkF1 + 2, Key::F1 + 2},
    {VkF1 + 3, Key::F1 + 3},   {VkF1 + 4, Key::F1 + 4},   {VkF1 + 5, Key::F1 + 5},
    {VkF1 + 6, Key::F1 + 6},   {VkF1 + 7, Key::F1 + 7},   {VkF1 + 8, Key::F1 + 8},
    {VkF1 + 9, Key::F1 + 9},   {VkF1 + 10, Key::F1 + 10}, {VkF1 + 11, Key::F1 + 11},
    {VkF1 + 12, Key::F1 + 12}, {VkF1 + 13, Key::F1 + 13}, {VkF1 + 14, Key::F1 + 14},
    {VkF1 + 15, Key::F1 + 15},
};

unsigned KeyCodeForVirtualKey(unsigned vk, int shift, int alt, int ctrl) {
    for (const VirtualKeyEntry& entry : VirtualKeyMap) {
        if (entry.VirtualKey != vk) continue;
        unsigned code = entry.KeyCode;
        if (shift) code |= Key::Shift;
        if (alt) code |= Key::Alt;
        if (ctrl) code |= Key::Ctrl;
        return code;
    }
    // KeyDown takes 0 as unmapped and sends nothing.
    return 0;
}
