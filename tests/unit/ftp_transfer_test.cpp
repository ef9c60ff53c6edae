// The FTP account in the settings and the user's script: the password never
// stored as plain text (protected where the platform can, else not at all),
// the earlier shifted form still read, the section in lower case, and the
// user's script form with "passive" and no "prompt".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control/ftp_transfer.h"
#include "control/one_line_text.h"
#include "control/transfer_names.h"
#include "settings/ftp_account.h"
#include "settings/settings.h"
#include "support/settings_scratch.h"

namespace {

std::string Read(const char* key, const char* section) {
    char value[FtpAccount::StoredPasswordSize];
    ReadSetting(key, "NULL", section, SettingsBaseName, value, sizeof value);
    return value;
}

std::string Shifted(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(c + FtpAccount::ShiftOffset);
    return out;
}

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
        EXPECT_EQ(std::string(out, n > 0 ? n : 0), c.Script);
    }
    FtpRequest broken = {"srv", "ann", "p\nw", "binary", "x", "", 0, 1};
    char out[Ftp::ScriptSize];
    EXPECT_EQ(BuildFtpScript(broken, out, sizeof out), -1);
    FtpRequest fits = cases[0].Request;
    EXPECT_EQ(BuildFtpScript(fits, out, 20), -1);  // never written past the buffer
}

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
    EXPECT_TRUE(IsReservedDeviceName("C:\\dir\\prn.log"));
    EXPECT_STREQ(LastPathPart("/pub/in\\a.txt"), "a.txt");
}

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
        const int n = OneLineText(c.Text.data(), static_cast<int>(c.Text.size()), out, c.Size);
        EXPECT_STREQ(out, c.Line) << c.Text;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.Line)));
    }
}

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

TEST(FtpAccount, TheShiftedFormIsStoredProtectedAtItsFirstUse) {
    SettingsScratch settings;
    WriteSetting("User", "old.example", SettingsBaseName, "ann");
    WriteSetting("Password", "old.example", SettingsBaseName, Shifted("Secret9").c_str());
    char password[FtpAccount::FieldSize];
    ReadFtpPassword("old.example", password, sizeof password);
    EXPECT_STREQ(password, "Secret9");
    const std::string stored = Read("Password", "old.example");
#ifdef _WIN32
    EXPECT_EQ(stored.rfind(FtpAccount::ProtectedPrefix, 0), 0u) << stored;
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
    ReadFtpUser("none.example", user, sizeof user);
    ReadFtpPassword("none.example", password, sizeof password);
    EXPECT_STREQ(user, "");
    EXPECT_STREQ(password, "");
}

TEST(FtpAccount, StoringNeverWritesThePasswordAsText) {
    SettingsScratch settings;
    EXPECT_EQ(StoreFtpAccount("", "ann", "pw"), 0);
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
    EXPECT_EQ(value, "NULL");
#endif
    char damaged[FtpAccount::FieldSize];
    UnprotectFtpPassword("DPAPI:00ZZ", damaged, sizeof damaged);
    EXPECT_STREQ(damaged, "");
}

}  // namespace
