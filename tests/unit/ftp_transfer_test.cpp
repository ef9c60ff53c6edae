// The FTP account in the settings and the user's script: the password never
// stored as plain text (protected where the platform can, else not at all),
// the earlier shifted form still read, the section in lower case, and the
// user's script form with "passive" and no "prompt".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control/ftp_transfer.h"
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
