// The host profiles' keyboards: what each key sends in the host
// applications' profile and in the Unix (wy50) one, the user-defined keys
// winning over both, Enter and Backspace as typed characters, and the line
// ends of pasted text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control/czttctl.h"
#include "control/local_keys.h"
#include "control/paste_text.h"
#include "control/typed_chars.h"
#include "emulation/cztew50.h"
#include "emulation/cztkeys.h"
#include "settings/settings.h"
#include "support/emulator_on_controller.h"

namespace {

// The emulator on a controller whose connection has the given profile.
struct Keyboard : EmulatorOnController {
    explicit Keyboard(HostProfile profile) {
        HostConnection conn;
        conn.Profile = profile;
        Controller.UseConnection(conn);
        Emu = static_cast<CZtTEw50*>(Controller.GetEmulator());
    }
};

struct ProfileKey {
    const char* Name;
    unsigned Code;
    std::string Host;  // what the host applications' profile sends
    std::string Unix;  // what the Unix profile sends
};

const ProfileKey kKeys[] = {
    {"Left", Key::Left, "\x15", "\x08"},
    {"Right", Key::Right, "\x0C", "\x0C"},
    {"Up", Key::Up, "\x0B", "\x0B"},
    {"Down", Key::Down, "\x0A", "\x0A"},
    {"Home", Key::Home, "\x1E", "\x1E"},
    {"ShiftHome", Key::Home | Key::Shift, "", "\x1B{"},
    {"Insert", Key::Insert, "\x0E", "\x1BQ"},
    {"Delete", Key::Delete, "\x0F", "\x1BW"},
    {"PageUp", Key::PageUp, "\x1C", "\x1BJ"},
    {"PageDown", Key::PageDown, "\x1D", "\x1BK"},
    {"End", Key::End, "\x17", ""},
    {"CtrlUp", Key::Up | Key::Ctrl, "\x1B{", ""},
    {"CtrlDelete", Key::Delete | Key::Ctrl, "\x19", ""},
    {"F1", Key::F1, "\x01@\r", "\x01@\r"},
    {"ShiftF16", Key::F16 | Key::Shift, "\x01o\r", "\x01o\r"},
    {"AltF7", (Key::F1 + 6) | Key::Alt, "", ""},
    {"CtrlBreak", Key::Break, "\x7F", "\x7F"},
};

class ProfileKeys : public ::testing::TestWithParam<ProfileKey> {};

TEST_P(ProfileKeys, SendWhatTheProfileDeclares) {
    const ProfileKey& c = GetParam();
    Keyboard host(HostProfile::HostApplication), unix(HostProfile::Unix);
    EXPECT_EQ(host.Press(c.Code), c.Host);
    EXPECT_EQ(unix.Press(c.Code), c.Unix);
}

// The window takes a key for itself only when the key sends nothing: the
// claim must be exactly what OnKey sends.
TEST_P(ProfileKeys, ClaimedExactlyWhenTheySendSomething) {
    const ProfileKey& c = GetParam();
    Keyboard host(HostProfile::HostApplication), unix(HostProfile::Unix);
    EXPECT_EQ(host.Emu->KeyClaimed(c.Code), !c.Host.empty());
    EXPECT_EQ(unix.Emu->KeyClaimed(c.Code), !c.Unix.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, ProfileKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.Name); });

// A host's own key strings and the host's ESC z programming win over the
// Unix profile's keys, as over the host applications' ones.
TEST(ProfileKeys, UserDefinedAndProgrammedKeysWin) {
    Keyboard k(HostProfile::Unix);
    WriteSetting("keyboard", "unixhost", SettingsBaseName, "keys");
    WriteSetting("KBD_PAGE_UP", "keys", SettingsBaseName, "\\x1B\\x5B\\x35\\x7E");
    k.Controller.GetEmulator()->OnConnect("unixhost");
    EXPECT_EQ(k.Press(Key::PageUp), "\x1B[5~");
    EXPECT_EQ(k.Press(Key::PageDown), "\x1BK");
    k.Emu->OnReceive("\x1bz@abc\x7f", 7);
    EXPECT_EQ(k.Press(Key::F1), "abc");
}

// Shift+Page Up / Down scroll the history and Shift+Insert pastes in both
// profiles (they send nothing); Ctrl+Insert copies only where it sends
// nothing: the host applications' profile keeps sending EM for it. A
// function key the host programmed is the host's whatever its modifiers.
TEST(ProfileKeys, TheWindowTakesOnlyTheKeysNoHostClaims) {
    Keyboard host(HostProfile::HostApplication), unix(HostProfile::Unix);
    struct Case {
        unsigned Code;
        LocalKeyAction Host, Unix;
    } cases[] = {
        {Key::Shift | Key::PageUp, LocalKeyAction::PageUp, LocalKeyAction::PageUp},
        {Key::Shift | Key::PageDown, LocalKeyAction::PageDown, LocalKeyAction::PageDown},
        {Key::Shift | Key::Insert, LocalKeyAction::Paste, LocalKeyAction::Paste},
        {Key::Ctrl | Key::Insert, LocalKeyAction::ToHost, LocalKeyAction::Copy},
        {Key::PageUp, LocalKeyAction::ToHost, LocalKeyAction::ToHost},
        {Key::Ctrl | Key::PageUp, LocalKeyAction::ToHost, LocalKeyAction::ToHost},  // sends nothing, not ours
        {Key::Shift | Key::Ctrl | Key::Insert, LocalKeyAction::ToHost, LocalKeyAction::ToHost},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalKeyActionFor(c.Code, host.Emu->KeyClaimed(c.Code)), c.Host) << std::hex << c.Code;
        EXPECT_EQ(LocalKeyActionFor(c.Code, unix.Emu->KeyClaimed(c.Code)), c.Unix) << std::hex << c.Code;
    }
    EXPECT_EQ(host.Press(Key::Ctrl | Key::Insert), "\x19") << "what the host receives is kept";
}

// The flag the ESC F rule of the Unix profile reads.
TEST(ProfileKeys, TheUnixProfileWritesTheStatusLine) {
    Keyboard host(HostProfile::HostApplication), unix(HostProfile::Unix);
    EXPECT_EQ(host.Emu->WritesStatusLine(), 0);
    EXPECT_EQ(unix.Emu->WritesStatusLine(), 1);
}

std::string Typed(const HostConnection& conn, unsigned char ch, unsigned repeat, int keypad = 0) {
    char out[TypedBytesMax];
    int capped = 0;
    const int n = TypedBytes(ch, repeat, out, &capped, TypingRulesFor(conn), keypad);
    return std::string(out, static_cast<size_t>(n));
}

TEST(ProfileTyping, EnterAndBackspace) {
    HostConnection host, unix, unixBs, hostDel;
    unix.Profile = unixBs.Profile = HostProfile::Unix;
    unix.BackspaceDel = 1;
    hostDel.BackspaceDel = 1;
    EXPECT_EQ(Typed(host, '\r', 1), "\r\n");
    EXPECT_EQ(Typed(host, '\r', 1, 1), "\r\n");
    EXPECT_EQ(Typed(host, '\b', 1), "\b");
    EXPECT_EQ(Typed(unix, '\r', 1), "\r");
    EXPECT_EQ(Typed(unix, '\r', 3), "\r\r\r");
    EXPECT_EQ(Typed(unix, '\r', 1, 1),
              "\x1B"
              "7");
    EXPECT_EQ(Typed(unix, '\b', 2), "\x7F\x7F");
    EXPECT_EQ(Typed(unixBs, '\b', 1), "\b");
    EXPECT_EQ(Typed(hostDel, '\b', 1), "\x7F");
    EXPECT_EQ(Typed(unix, 'a', 2), "aa");
    EXPECT_EQ(Typed(unix, '\n', 1), "\n");  // Ctrl+Enter's LF is a character, not Enter
}

std::string Mended(const std::string& text, const char* enter) {
    std::string out(static_cast<size_t>(PasteMendedSize(static_cast<long long>(text.size()))), '?');
    const int n = MendPasteLineEnds(text.data(), static_cast<int>(text.size()), enter, out.data(),
                                    static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

TEST(PasteLineEnds, EachLineEndIsOneEnter) {
    struct Case {
        std::string Text, CrLf, Cr;
    } cases[] = {
        {"a\r\nb", "a\r\nb", "a\rb"},         {"a\rb", "a\r\nb", "a\rb"},
        {"a\nb", "a\r\nb", "a\rb"},           {"a\r\n\r\nb\n", "a\r\n\r\nb\r\n", "a\r\rb\r"},
        {"\n\r", "\r\n\r\n", "\r\r"},  // LF CR is two line ends
        {"a\r\r\nb", "a\r\n\r\nb", "a\r\rb"}, {"a\r", "a\r\n", "a\r"},
        {"plain", "plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mended(c.Text, "\r\n"), c.CrLf);
        EXPECT_EQ(Mended(c.Text, "\r"), c.Cr);
    }
}

// 64 KiB of Windows text: as many Enters arrive as there were lines, and
// nothing else changes.
TEST(PasteLineEnds, ALargeWindowsTextKeepsItsLines) {
    std::string text;
    for (int i = 0; text.size() < 65536 - 14; ++i) text += "line " + std::to_string(i) + "\r\n";
    size_t crlf = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) crlf += text[i] == '\r' && text[i + 1] == '\n';
    const std::string unix = Mended(text, "\r");
    const std::string host = Mended(text, "\r\n");
    EXPECT_EQ(host, text);
    EXPECT_EQ(unix.size(), text.size() - crlf);
    EXPECT_EQ(static_cast<size_t>(std::count(unix.begin(), unix.end(), '\r')), crlf);
    EXPECT_EQ(unix.find('\n'), std::string::npos);
}

// A short buffer takes whole line ends only.
TEST(PasteLineEnds, StopsBeforeALineEndThatDoesNotFit) {
    char out[3];
    EXPECT_EQ(MendPasteLineEnds("ab\ncd", 5, "\r\n", out, 3), 2);
    EXPECT_EQ(std::string(out, 2), "ab");
    EXPECT_EQ(MendPasteLineEnds("ab", 2, "\r\n", nullptr, 3), 0);
}

}  // namespace
