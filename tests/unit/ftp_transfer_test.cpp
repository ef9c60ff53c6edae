// The FTP account in the settings and the user's script: the password never
// stored as plain text (protected where the platform can, else not at all),
// the earlier shifted form still read, the section in lower case, and the
// user's script form with "passive" and no "prompt".
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "emulation/ftp_moved.h"
#include "emulation/ftp_transfer.h"
#include "emulation/one_line_text.h"
#include "emulation/piped_program.h"
#include "emulation/transfer_names.h"
#include "settings/ftp_account.h"
#include "settings/settings.h"
#include "support/recording_view.h"
#include "support/settings_scratch.h"

namespace {

// Reads the raw stored text, past any decoding. An absent key comes back as "NULL", which lets a
// test tell that nothing was stored from an empty value.
std::string Read(const char* key, const char* section) {
    char value[FtpAccount::StoredPasswordSize];
    ReadSetting(key, "NULL", section, SettingsBaseName, value, sizeof value);
    return value;
}

// Builds the earlier stored form by adding ShiftOffset to each byte. The tests make it themselves
// so that the reading code is checked against a value it did not write.
std::string Shifted(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(c + FtpAccount::ShiftOffset);
    return out;
}

// The cases show how the two trailing numbers and the folder shape the script: the first number
// picks mget (0) or mput (1), the second writes "passive" before the mode (1) or "prompt" after it
// (0). "cd" appears only with a folder. An empty password still takes its own line, so the lines
// after it keep their places.
TEST(FtpScript, TheUsersFormsAndTheHostsForm) {
    struct Case {
        FtpRequest Request;
        const char* Script;
    } cases[] = {
        {{"srv", "ann", "pw", "binary", "r*.txt", "", 0, 1},
         "open srv\nann\npw\npassive\nbinary\nmget r*.txt\nclose\nbye"},
        {{"srv", "ann", "pw", "ascii", "up.csv", "/in", 1, 1},
         "open srv\nann\npw\npassive\nascii\ncd /in\nmput up.csv\nclose\nbye"},
        {{"srv", "ann", "", "binary", "x", "", 0, 0}, "open srv\nann\n\nbinary\nprompt\nmget x\nclose\nbye"},
    };
    for (const Case& c : cases) {
        char out[Ftp::ScriptSize];
        const int n = BuildFtpScript(c.Request, out, sizeof out);
        // A refused script returns -1, which as a string length would turn into a huge size;
        // taking 0 instead makes the case fail as a plain mismatch.
        EXPECT_EQ(std::string(out, n > 0 ? n : 0), c.Script);
    }
    // A line break inside a field would split it into two script lines and the client would read
    // the second as something else, so the whole script is refused.
    FtpRequest broken = {"srv", "ann", "p\nw", "binary", "x", "", 0, 1};
    char out[Ftp::ScriptSize];
    EXPECT_EQ(BuildFtpScript(broken, out, sizeof out), -1);
    FtpRequest fits = cases[0].Request;
    // "open srv", "ann" and "pw" with their line ends take 16 bytes and "passive" needs 8 more, so
    // 20 is too small. The result is -1, not a shortened script.
    EXPECT_EQ(BuildFtpScript(fits, out, 20), -1);  // never written past the buffer
}

// Each writable name here is also plain, but not the reverse: some plain names are refused for
// writing, in whatever case they are spelled. A device name counts up to the first dot, with
// blanks before it dropped, so "Com1.tar.gz" and "aux .x" are devices while "console.txt" and
// "com10" are not. Windows drops a trailing dot or blank, so "a." would name another file than it
// says.
TEST(TransferNames, PlainWritableAndDevices) {
    struct Case {
        const char* Name;
        int Plain;
        int Writable;
    } cases[] = {
        {"data.txt", 1, 1},
        {"*.csv", 1, 1},
        {"my file.txt", 1, 1},
        {"console.txt", 1, 1},
        {"com10", 1, 1},
        {"SCRLINES.SRC", 1, 0},
        {"ScrFtp", 1, 0},
        {"ztprint.10", 1, 0},
        {"scope.log", 1, 0},
        {"FTP.EXE", 1, 0},
        {"", 0, 0},
        {".", 0, 0},
        {"..", 0, 0},
        {"..\\x", 0, 0},
        {"a/b", 0, 0},
        {"C:x", 0, 0},
        {"\\\\host\\share\\x", 0, 0},
        {"a.", 0, 0},
        {"a ", 0, 0},
        {"a\tb", 0, 0},
        {"CON", 0, 0},
        {"nul.txt", 0, 0},
        {"Com1.tar.gz", 0, 0},
        {"LPT9", 0, 0},
        {"aux .x", 0, 0},
        {"conout$", 0, 0},
        {"COM\xB9", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainLocalName(c.Name), c.Plain) << c.Name;
        EXPECT_EQ(WritableLocalName(c.Name), c.Writable) << c.Name;
    }
    // Only the last part of the path is judged, and its extension is ignored: "prn.log" is still
    // the device.
    EXPECT_TRUE(IsReservedDeviceName("C:\\dir\\prn.log"));
    // Both kinds of slash separate parts, even mixed in one path.
    EXPECT_STREQ(LastPathPart("/pub/in\\a.txt"), "a.txt");
}

// Control bytes and blanks become one blank between words, and the ends are trimmed. A zero byte
// ends a line as a line break does, which is why Text is a std::string built with its length: a
// plain literal would stop after "ab".
TEST(OneLineText, TheLastLinePrintableAndCut) {
    struct Case {
        std::string Text;
        int Size;
        const char* Line;
    } cases[] = {
        {"230-Welcome\r\n230 OK\r\n\r\n", 100, "230 OK"},
        {"  550\t no\x01 such \x7f file  ", 100, "550 no such file"},
        {std::string("ab\0cd", 5), 100, "cd"},
        {"one two three", 8, "one two"},  // never a blank at the cut
        {"\r\n \n", 100, ""},
        {"x", 1, ""},
    };
    for (const Case& c : cases) {
        char out[100];
        // Size counts the terminator: 8 leaves room for the seven characters of "one two", and 1
        // leaves room for none, so "x" gives an empty line.
        const int n = OneLineText(c.Text.data(), static_cast<int>(c.Text.size()), out, c.Size);
        EXPECT_STREQ(out, c.Line) << c.Text;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.Line)));
    }
}

// "User" alone proves nothing, because a section such as "Tcp" can hold one for another purpose.
// The user is given out only once a password is stored beside it.
TEST(FtpAccount, OnlyASectionWithAPasswordIsAnAccount) {
    SettingsScratch settings;
    WriteSetting("User", "Tcp", SettingsBaseName, "socketuser");
    char user[FtpAccount::FieldSize];
    ReadFtpUser("Tcp", user, sizeof user);
    EXPECT_STREQ(user, "");
    EXPECT_EQ(IsFtpAccount("Tcp"), 0);
    WriteSetting("Password", "Tcp", SettingsBaseName, Shifted("pw").c_str());
    EXPECT_EQ(IsFtpAccount("Tcp"), 1);
}

// Reading has a side effect here: where the platform can protect, the first read replaces the
// shifted value with the protected one.
TEST(FtpAccount, TheShiftedFormIsStoredProtectedAtItsFirstUse) {
    SettingsScratch settings;
    WriteSetting("User", "old.example", SettingsBaseName, "ann");
    WriteSetting("Password", "old.example", SettingsBaseName, Shifted("Secret9").c_str());
    char password[FtpAccount::FieldSize];
    ReadFtpPassword("old.example", password, sizeof password);
    EXPECT_STREQ(password, "Secret9");
    const std::string stored = Read("Password", "old.example");
#ifdef _WIN32
    // rfind with position 0 can match only at the start, so this asks whether the value begins
    // with the prefix.
    EXPECT_EQ(stored.rfind(FtpAccount::ProtectedPrefix, 0), 0u) << stored;
    // The second read has to go through the protected form, which shows that the replacement lost
    // nothing.
    ReadFtpPassword("old.example", password, sizeof password);
    EXPECT_STREQ(password, "Secret9");
#else
    // Nothing protects here: the stored value stays as it was.
    EXPECT_EQ(stored, Shifted("Secret9"));
#endif
}

TEST(FtpAccount, TheEarlierShiftedFormIsReadBack) {
    SettingsScratch settings;
    WriteSetting("User", "old.example", SettingsBaseName, "ann");
    WriteSetting("Password", "old.example", SettingsBaseName, Shifted("Secret9").c_str());
    char user[FtpAccount::FieldSize];
    char password[FtpAccount::FieldSize];
    ReadFtpUser("old.example", user, sizeof user);
    ReadFtpPassword("old.example", password, sizeof password);
    EXPECT_STREQ(user, "ann");
    EXPECT_STREQ(password, "Secret9");
    // The buffers still hold "ann" and "Secret9", so a server without an account must overwrite
    // them with empty text.
    ReadFtpUser("none.example", user, sizeof user);
    ReadFtpPassword("none.example", password, sizeof password);
    EXPECT_STREQ(user, "");
    EXPECT_STREQ(password, "");
}

TEST(FtpAccount, StoringNeverWritesThePasswordAsText) {
    SettingsScratch settings;
    // An empty host would name no section, so it is refused.
    EXPECT_EQ(StoreFtpAccount("", "ann", "pw"), 0);
    // The result tells whether the password was stored. The user name is written in both cases, as
    // the next check shows on every platform.
    const int stored = StoreFtpAccount("FTPHOST", "ann", "Secret9");
    EXPECT_EQ(Read("User", "ftphost"), "ann");
    const std::string value = Read("Password", "ftphost");
    EXPECT_NE(value, "Secret9");
    EXPECT_NE(value, Shifted("Secret9"));
#ifdef _WIN32
    // CryptProtectData for the current user: the value is the protected form
    // and reads back as the password.
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(value.rfind(FtpAccount::ProtectedPrefix, 0), 0u);
    char password[FtpAccount::FieldSize];
    ReadFtpPassword("ftphost", password, sizeof password);
    EXPECT_STREQ(password, "Secret9");
#else
    // No per-user protection here: no password is stored at all.
    EXPECT_EQ(stored, 0);
    // "NULL" is the default that Read passes, so the key is absent.
    EXPECT_EQ(value, "NULL");
#endif
    char damaged[FtpAccount::FieldSize];
    // "ZZ" is not hexadecimal. The buffer starts uninitialised, so a value that cannot be decoded
    // must still leave an empty string in it, on every platform.
    UnprotectFtpPassword("DPAPI:00ZZ", damaged, sizeof damaged);
    EXPECT_STREQ(damaged, "");
}

// Writer and reader are tested as a pair, since the lines pass as text between the client and the
// program.
TEST(FtpMoved, TheClientsLinesAreReadBackAndMalformedOnesIgnored) {
    char get[FtpMovedLineSize], put[FtpMovedLineSize];
    ASSERT_TRUE(FormatFtpMovedLine(FtpMovedGet, 1, 5000, "c.bin", get, sizeof get));
    // This byte count is above 4294967295, so it would be cut if either side kept it in 32 bits.
    // The name is the rest of the line and may hold blanks.
    ASSERT_TRUE(FormatFtpMovedLine(FtpMovedPut, 3, 12345678901ULL, "my up.bin", put, sizeof put));
    EXPECT_STREQ(get, "ftp-done: get 1 5000 c.bin");
    EXPECT_FALSE(FormatFtpMovedLine(FtpMovedGet, 0, 0, "x", get, sizeof get));  // nothing moved: no line
    const std::string text =
        std::string("ftp: mget x: 550 No such file.\r\n") + "ftp-done: get 1 5000 c.bin\r\n" + put + "\n";
    FtpMoved got, sent;
    // One call fills both directions. The error line is skipped, and lines may end with CR LF or
    // LF alone.
    ReadFtpMovedLines(text.data(), static_cast<int>(text.size()), &got, &sent);
    EXPECT_EQ(got.Files, 1);
    EXPECT_EQ(got.Bytes, 5000u);
    EXPECT_STREQ(got.Name, "c.bin");
    EXPECT_EQ(sent.Files, 3);
    EXPECT_EQ(sent.Bytes, 12345678901ULL);
    EXPECT_STREQ(sent.Name, "my up.bin");

    const char* broken[] = {
        "ftp-done: get 1 5000",                        // no name
        "ftp-done: get x 5000 a",                      // no count
        "ftp-done: get 0 5 a",                         // nothing moved
        "ftp-done: get 99999999999 5 a",               // a count past any real one
        "ftp-done: get 1 999999999999999999999999 a",  // bytes overflow
        "ftp-done: del 1 5 a",
        "ftp-done: get 1 5 \x01\x02",  // a name of control bytes only
        "ftp-done: get",
    };
    for (const char* line : broken) {
        // The first broken line finds the counts 1 and 3 still in place, so a zero also shows that
        // each call starts by clearing both results.
        ReadFtpMovedLines(line, static_cast<int>(std::strlen(line)), &got, &sent);
        EXPECT_EQ(got.Files, 0) << line;
        EXPECT_EQ(sent.Files, 0) << line;
    }
    // A name with control bytes is shown printable.
    const char* odd =
        "ftp-done: get 1 7 a\x07"
        "b.txt";
    // The literal is in two pieces because "b" is a hexadecimal digit: written together, "\x07b"
    // would be the single byte 0x7B.
    ReadFtpMovedLines(odd, static_cast<int>(std::strlen(odd)), &got, &sent);
    EXPECT_STREQ(got.Name, "a b.txt");
}

// One file is called by its name, several by their count, and only a download names the folder.
// With no files the message is empty.
TEST(FtpMoved, TheMessagesTheUserReads) {
    struct Case {
        FtpMovedWay Way;
        int Files;
        unsigned long long Bytes;
        const char* Name;
        const char* Message;
    } cases[] = {
        {FtpMovedGet, 1, 5000, "c.bin", "Downloaded c.bin (5000 bytes) to C:\\work"},
        {FtpMovedGet, 4, 20, "d.txt", "Downloaded 4 files (20 bytes) to C:\\work"},
        {FtpMovedPut, 1, 9000, "up.bin", "Sent up.bin (9000 bytes)"},
        {FtpMovedPut, 2, 0, "e.txt", "Sent 2 files (0 bytes)"},
        {FtpMovedPut, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        FtpMoved moved;
        moved.Files = c.Files;
        moved.Bytes = c.Bytes;
        std::snprintf(moved.Name, sizeof moved.Name, "%s", c.Name);
        char out[400];
        FtpMovedMessage(c.Way, moved, "C:\\work", out, sizeof out);
        EXPECT_STREQ(out, c.Message);
    }
    FtpMoved none;
    char out[400];
    // A client that ended without any such line gets a text of its own, so the user is not told of
    // a transfer nobody reported. This relies on a default FtpMoved counting zero files.
    FtpUserResultText(0, none, none, "C:\\work", out, sizeof out);
    EXPECT_STREQ(out, "The FTP transfer ended; the FTP client did not say what it moved.");
}

// The reason is taken from the client's error line without its "ftp: " start, even when moved
// lines follow it. If only moved lines are left, the exit status is reported.
TEST(FtpFailure, TheMovedLinesAreNoReason) {
    char out[Ftp::MessageSize];
    FtpFailureText("ftp: mget none.bin: 550 No such file.\nftp-done: get 2 10 a.bin\nftp-done: put 1 3 b\n",
                   1, out, sizeof out);
    EXPECT_STREQ(out, "mget none.bin: 550 No such file.");
    FtpFailureText("ftp-done: get 2 10 a.bin\n", 1, out, sizeof out);
    EXPECT_STREQ(out, "the FTP client ended with status 1");
}

// A client that says what it moved, or fails, as the test sets it.
struct FakeClient {
    // These are static because Run is passed as a plain function pointer and has no object to read
    // from. Each case must set both before the transfer starts.
    static const char* ErrorText;
    static int Code;
    static int Run(const char* const*, const char*, int, const char*, int* exitCode, char* errorText,
                   int errorSize) {
        std::snprintf(errorText, static_cast<std::size_t>(errorSize), "%s", ErrorText);
        *exitCode = Code;
        // PipedEnded says only that the client ran to its end; whether it succeeded is told by the
        // exit code.
        return PipedEnded;
    }
};
const char* FakeClient::ErrorText = "";
int FakeClient::Code = 0;

TEST(UserFtpTransfer, TheUserReadsWhatMovedOrWhyNot) {
    SettingsScratch settings;
    WriteSetting("User", "srv", SettingsBaseName, "ann");
    WriteSetting("Password", "srv", SettingsBaseName, Shifted("pw").c_str());
    // Taken after SettingsScratch is made, since that changes the current directory, and the
    // download message must name this folder.
    const std::string folder = std::filesystem::current_path().string();
    struct Case {
        const char* ErrorText;
        int Code;
        const char* Dir;  // null: a download
        int Ok;
        std::string Message;
    } cases[] = {
        {"ftp-done: get 1 5000 c.bin\n", 0, nullptr, 1,
         "ShowMessage \"Downloaded c.bin (5000 bytes) to " + folder + "\" \"FTP Transfer\" 0x40"},
        {"ftp-done: put 1 9000 up.bin\n", 0, "/in", 1,
         "ShowMessage \"Sent up.bin (9000 bytes)\" \"FTP Transfer\" 0x40"},
        {"ftp: mget c.bin: 550 No such file.\n", 1, nullptr, 0,
         "ShowMessage \"FTP transfer failed: mget c.bin: 550 No such file.\" \"FTP Error\" 0x30"},
        // Some files moved before one failed: the failure is what the user reads.
        {"ftp: put up.bin: 552 Quota exceeded.\nftp-done: put 2 10 a\n", 1, "/in", 0,
         "ShowMessage \"FTP transfer failed: put up.bin: 552 Quota exceeded.\" \"FTP Error\" 0x30"},
    };
    for (const Case& c : cases) {
        FakeClient::ErrorText = c.ErrorText;
        FakeClient::Code = c.Code;
        // A new view for each case keeps the count of calls at one message per transfer.
        RecordingView view;
        const int ok =
            RunUserFtpTransfer(&view, "srv", c.Dir ? "up.bin" : "c.bin", 0, c.Dir, &FakeClient::Run);
        EXPECT_EQ(ok, c.Ok) << c.ErrorText;
        // ASSERT leaves the test when nothing was shown, so Calls[0] below is not read from an
        // empty list.
        ASSERT_EQ(view.Calls.size(), 1u) << c.ErrorText;
        EXPECT_EQ(view.Calls[0], c.Message);
    }
}

TEST(FtpAccount, TheLastServerAndModeAreKeptForTheTransferDialog) {
    SettingsScratch settings;
    // Both start with values other than the defaults, so the checks show that the read wrote them.
    char server[FtpAccount::FieldSize] = "x";
    int text = 1;
    ReadFtpLastChoice(server, sizeof server, &text);
    EXPECT_STREQ(server, "");  // nothing stored: no server, binary
    EXPECT_EQ(text, 0);
    StoreFtpLastServer("FTP.Example");
    // The name stored just before must survive this call; the next read still finds it, in lower
    // case.
    StoreFtpLastServer("");  // an empty host stores nothing
    StoreFtpLastMode(1);
    ReadFtpLastChoice(server, sizeof server, &text);
    EXPECT_STREQ(server, "ftp.example");
    EXPECT_EQ(text, 1);
    // The section of last choices holds a server and a mode but no password, so it is not mistaken
    // for an account.
    EXPECT_EQ(IsFtpAccount(FtpAccount::LastSection), 0);
    // Going back to 0 shows that binary is stored over the earlier 1 and not skipped as the
    // default.
    StoreFtpLastMode(0);
    ReadFtpLastChoice(server, sizeof server, &text);
    EXPECT_EQ(text, 0);
}

}  // namespace
