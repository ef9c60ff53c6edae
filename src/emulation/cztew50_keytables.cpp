// The constant key tables: the key names and the built-in Wyse 50 sequences.
#include "emulation/cztkeys.h"

namespace {

constexpr KeyName Names[KeyNameCount] = {
    {0x108, "KBD_PAGE_UP"},    {0x109, "KBD_PAGE_DOWN"},    {0x107, "KBD_END"},
    {0x106, "KBD_HOME"},       {0x100, "KBD_LEFT"},         {0x102, "KBD_UP"},
    {0x101, "KBD_RIGHT"},      {0x103, "KBD_DOWN"},         {0x104, "KBD_INSERT"},
    {0x105, "KBD_DELETE"},     {0x2108, "KBD_CTL_PAGE_UP"}, {0x2109, "KBD_CTL_PAGE_DOWN"},
    {0x2107, "KBD_CTL_END"},   {0x2106, "KBD_CTL_HOME"},    {0x2100, "KBD_CTL_LEFT"},
    {0x2101, "KBD_CTL_RIGHT"},

    {0x10A, "KBD_F1"},         {0x10B, "KBD_F2"},           {0x10C, "KBD_F3"},
    {0x10D, "KBD_F4"},         {0x10E, "KBD_F5"},           {0x10F, "KBD_F6"},
    {0x110, "KBD_F7"},         {0x111, "KBD_F8"},           {0x112, "KBD_F9"},
    {0x113, "KBD_F10"},        {0x114, "KBD_F11"},          {0x115, "KBD_F12"},
    {0x116, "KBD_F13"},        {0x117, "KBD_F14"},          {0x118, "KBD_F15"},
    {0x119, "KBD_F16"},

    {0x110A, "KBD_SHFT_F1"},   {0x110B, "KBD_SHFT_F2"},     {0x110C, "KBD_SHFT_F3"},
    {0x110D, "KBD_SHFT_F4"},   {0x110E, "KBD_SHFT_F5"},     {0x110F, "KBD_SHFT_F6"},
    {0x1110, "KBD_SHFT_F7"},   {0x1111, "KBD_SHFT_F8"},     {0x1112, "KBD_SHFT_F9"},
    {0x1113, "KBD_SHFT_F10"},  {0x1114, "KBD_SHFT_F11"},    {0x1115, "KBD_SHFT_F12"},
    {0x1116, "KBD_SHFT_F13"},  {0x1117, "KBD_SHFT_F14"},    {0x1118, "KBD_SHFT_F15"},
    {0x1119, "KBD_SHFT_F16"},

    {0x210A, "KBD_CTL_F1"},    {0x210B, "KBD_CTL_F2"},      {0x210C, "KBD_CTL_F3"},
    {0x210D, "KBD_CTL_F4"},    {0x210E, "KBD_CTL_F5"},      {0x210F, "KBD_CTL_F6"},
    {0x2110, "KBD_CTL_F7"},    {0x2111, "KBD_CTL_F8"},      {0x2112, "KBD_CTL_F9"},
    {0x2113, "KBD_CTL_F10"},   {0x2114, "KBD_CTL_F11"},     {0x2115, "KBD_CTL_F12"},
    {0x2116, "KBD_CTL_F13"},   {0x2117, "KBD_CTL_F14"},     {0x2118, "KBD_CTL_F15"},
    {0x2119, "KBD_CTL_F16"},

    {0x410A, "KBD_ALT_F1"},    {0x410B, "KBD_ALT_F2"},      {0x410C, "KBD_ALT_F3"},
    {0x410D, "KBD_ALT_F4"},    {0x410E, "KBD_ALT_F5"},      {0x410F, "KBD_ALT_F6"},
    {0x4110, "KBD_ALT_F7"},    {0x4111, "KBD_ALT_F8"},      {0x4112, "KBD_ALT_F9"},
    {0x4113, "KBD_ALT_F10"},   {0x4114, "KBD_ALT_F11"},     {0x4115, "KBD_ALT_F12"},
    {0x4116, "KBD_ALT_F13"},   {0x4117, "KBD_ALT_F14"},     {0x4118, "KBD_ALT_F15"},
    {0x4119, "KBD_ALT_F16"},
};

// A function key sends SOH, a letter, CR. The letter of F1 in each group;
// F2..F16 follow it in order. Alt has letters for F1..F6 only.
constexpr char FirstLetter[Key::Groups] = {0x40, 0x60, 0x60, 0x6A};
constexpr int AltKeysWithLetters = 6;

struct FunctionKeySequences {
    char Text[Key::Groups][Key::FunctionKeys][4] = {};
};

constexpr FunctionKeySequences MakeFunctionKeySequences() {
    FunctionKeySequences s;
    for (int g = 0; g < Key::Groups; ++g) {
        for (int n = 0; n < Key::FunctionKeys; ++n) {
            if (g == Key::Alternate && n >= AltKeysWithLetters) continue;  // stays empty
            s.Text[g][n][0] = 0x01;
            s.Text[g][n][1] = static_cast<char>(FirstLetter[g] + n);
            s.Text[g][n][2] = 0x0D;
        }
    }
    return s;
}

constexpr FunctionKeySequences FunctionKeyText = MakeFunctionKeySequences();

// Indexed by base code - Left.
constexpr const char* EditText[Key::EditKeys] = {
    "\x15",  // Left: NAK
    "\x0C",  // Right: FF
    "\x0B",  // Up: VT
    "\x0A",  // Down: LF
    "\x0E",  // Insert: SO
    "\x0F",  // Delete: SI
    "\x1E",  // Home: RS
    "\x17",  // End: ETB
    "\x1C",  // Page Up: FS
    "\x1D",  // Page Down: GS
};

constexpr const char* CtrlEditText[Key::EditKeys] = {
    "",       // Left
    "",       // Right
    "\x1B{",  // Up: ESC {
    "",       // Down
    "\x19",   // Insert: EM
    "\x19",   // Delete: EM
    "",       // Home
    "",       // End
    "",       // Page Up
    "",       // Page Down
};

// The Unix profile's keys, indexed by base code - Left.
constexpr const char* UnixEditText[Key::EditKeys] = {
    "\x08",   // Left: BS
    "\x0C",   // Right: FF
    "\x0B",   // Up: VT
    "\x0A",   // Down: LF
    "\x1BQ",  // Insert: ESC Q
    "\x1BW",  // Delete: ESC W
    "\x1E",   // Home: RS
    "",       // End: nothing
    "\x1BJ",  // Page Up: ESC J
    "\x1BK",  // Page Down: ESC K
};

}  // namespace

const KeyName* KeyNames() {
    return Names;
}

const char* BuiltInFunctionKey(int group, int n) {
    if (group < 0 || group >= Key::Groups || n < 0 || n >= Key::FunctionKeys) return "";
    return FunctionKeyText.Text[group][n];
}

const char* BuiltInEditKey(unsigned base, int ctrl) {
    if (!Key::IsEditKey(base)) return "";
    return (ctrl ? CtrlEditText : EditText)[base - Key::Left];
}

const char* UnixEditKey(unsigned base, int ctrl) {
    if (!Key::IsEditKey(base) || ctrl) return "";
    return UnixEditText[base - Key::Left];
}
