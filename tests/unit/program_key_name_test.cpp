// The program key name is the program's file name whatever follows it, so
// that starting with or without a host finds the same settings.
#include "settings/program_key_name.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/settings.h"

namespace {

// Checks how a settings key name is taken from a command line, and which settings backend goes
// with a Windows version word. NameOf fills its buffer with '#' before the call, so the byte just
// after the given size shows a write past the end; size must stay below the buffer's
// ProgramKeyNameMax + 8 bytes.
std::string NameOf(const char* commandLine, std::size_t size = ProgramKeyNameMax + 1) {
    char out[ProgramKeyNameMax + 8];
    std::fill(std::begin(out), std::end(out), '#');
    ProgramKeyNameFromCommandLine(commandLine, out, size);
    EXPECT_EQ(out[size], '#') << "written past the buffer";
    return out;
}

TEST(ProgramKeyName, CommandLineForms) {
    struct Case {
        const char* Line;
        const char* Name;
    } cases[] = {
        {"C:\\Apps\\DAVOREDE.EXE", "DAVOREDE.EXE"},
        {"C:\\Apps\\DAVOREDE.EXE payroll.example.com", "DAVOREDE.EXE"},
        {"\"C:\\Program Files\\Davorede\\DAVOREDE.EXE\"", "DAVOREDE.EXE"},
        {"\"C:\\Program Files\\Davorede\\DAVOREDE.EXE\" payroll", "DAVOREDE.EXE"},
        {"\"C:\\Program Files\\Davorede\\DAVOREDE.EXE\"payroll", "DAVOREDE.EXE"},
        {"DAVOREDE.EXE\tpayroll", "DAVOREDE.EXE"},
        {"davorede", "davorede"},
        {"  C:\\x\\prog.exe  host  ", "prog.exe"},
        {"C:prog.exe", "prog.exe"},
        {"./tools/davorede host", "davorede"},
        {"\"C:\\unclosed\\PROG.EXE", "PROG.EXE"},
        {"", FallbackProgramKeyName},
        {"\"\" host", FallbackProgramKeyName},
        {"C:\\dir\\ host", FallbackProgramKeyName},
        {nullptr, FallbackProgramKeyName},
    };
    for (const Case& c : cases) EXPECT_EQ(NameOf(c.Line), c.Name) << (c.Line ? c.Line : "(null)");
}

TEST(ProgramKeyName, CutToTheLongestNameAndTheBuffer) {
    std::string longName(400, 'p');
    EXPECT_EQ(NameOf(("C:\\" + longName + " host").c_str()), std::string(ProgramKeyNameMax, 'p'));
    // Size 5 leaves room for four characters and the terminating zero, hence "DAVO".
    EXPECT_EQ(NameOf("C:\\DAVOREDE.EXE", 5), "DAVO");
}

// The low byte is the major version, the next byte the minor one, and a set top bit means not NT.
// 0xC0005F03 gives 3 and 0x5F = 95, the first version on the 3.95 registry; 0x5E = 94 still uses
// the INI file.
TEST(SettingsBackend, ByVersionWord) {
    struct Case {
        unsigned long Version;
        int Backend;
    } cases[] = {
        {0x23F00206ul, SettingsRegistryNt},   // Windows XP
        {0x00000004ul, SettingsRegistryNt},   // NT 4.0
        {0xC0000A04ul, SettingsRegistry395},  // Windows 98 (4.10)
        {0xC0005F03ul, SettingsRegistry395},  // 3.95
        {0x80005E03ul, SettingsIniFile},      // 3.94
        {0x80000A03ul, SettingsIniFile},      // Win32s on 3.10
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsBackendForVersion(c.Version), c.Backend) << std::hex << c.Version;
}

}  // namespace
