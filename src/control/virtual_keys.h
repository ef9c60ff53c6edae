// VirtualKeyMap: the Windows virtual keys that the terminal turns into key
// codes, and the modifier bits that join them.
#pragma once

struct VirtualKeyEntry {
    unsigned VirtualKey;
    unsigned KeyCode;
};

constexpr int VirtualKeyCount = 28;
extern const VirtualKeyEntry VirtualKeyMap[VirtualKeyCount];

// The key code for a virtual key with the modifiers held (Shift 0x1000,
// Ctrl 0x2000, Alt 0x4000), or 0 when the key is not in the map.
unsigned KeyCodeForVirtualKey(unsigned vk, int shift, int alt, int ctrl);
