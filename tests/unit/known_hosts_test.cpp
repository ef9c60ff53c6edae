// The known_hosts file store and the cleaning of the SSH server's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "comms/known_hosts.h"
#include "comms/server_text.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace {

// One file holds each kind of line, and Find has three answers: the key matches, the host has
// other keys, or the host is not known under that port.
TEST(KnownHosts, FindsAHostsKeyByNameAndPortAsOpenSshWritesThem) {
    ScratchDir dir;
    const std::string path = (dir.Path() / "known_hosts").string();
    // The line longer than LineSize stands just before the last one, so finding other shows that
    // reading picks up again at the next line start.
    WriteFileBytes(path,
                   "# a comment\n"
                   "\n"
                   "|1|c2FsdA==|aGFzaA== ssh-ed25519 AAAAhashed\n"
                   "*.example.com ssh-ed25519 AAAAwild\n"
                   "@revoked shop ssh-ed25519 AAAArevoked\n"
                   "shop,Shop.Example.COM ssh-ed25519 AAAAshop22 comment\n"
                   "[shop]:2222\tssh-rsa  AAAAshop2222\n"
                   "[shop]:2222 ssh-ed25519 AAAAshop2222ed\r\n"
                   "broken-line-without-key\n" +
                       std::string(KnownHostsFile::LineSize + 10, 'x') + " ssh-ed25519 AAAAlong\n" +
                       "other ssh-ed25519 AAAAother");
    KnownHostsFile store(path.c_str());
    char type[64], blob[64];
    struct Case {
        const char* Host;
        int Port;
        const char* Type;
        const char* Blob;
        int Want;
        // The key on file that Find hands back when the offered one differs, and empty for the
        // other two answers.
        const char* OldBlob;
    };
    // A host with keys of other types only still counts as differing: the ecdsa key offered for
    // port 2222 gets back the ssh-rsa key, the first line for that port. The forged key gets
    // AAAAshop22 and not AAAArevoked, so the @revoked line is passed over.
    const Case cases[] = {
        {"shop", 22, "ssh-ed25519", "AAAAshop22", HostKeyMatches, ""},
        {"shop.example.com", 22, "ssh-ed25519", "AAAAshop22", HostKeyMatches, ""},  // names in any case
        {"shop", 22, "ssh-ed25519", "AAAAforged", HostKeyDiffers, "AAAAshop22"},
        {"shop", 2222, "ssh-ed25519", "AAAAshop2222ed", HostKeyMatches, ""},  // tab, blanks, CR LF
        {"shop", 2222, "ecdsa-sha2-nistp256", "AAAAx", HostKeyDiffers, "AAAAshop2222"},
        {"shop", 23, "ssh-ed25519", "AAAAshop22", HostKeyUnknown, ""},
        {"a.example.com", 22, "ssh-ed25519", "AAAAwild", HostKeyUnknown, ""},  // patterns match nothing
        {"other", 22, "ssh-ed25519", "AAAAother", HostKeyMatches, ""},         // a last line without its end
        {"nowhere", 22, "ssh-ed25519", "AAAAlong", HostKeyUnknown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Host) + ":" + std::to_string(c.Port) + " " + c.Blob);
        EXPECT_EQ(store.Find(c.Host, c.Port, c.Type, c.Blob, type, sizeof type, blob, sizeof blob), c.Want);
        // The buffers are shared by all cases, so Find itself has to empty blob: the match after
        // the forged key would otherwise still show AAAAshop22.
        EXPECT_STREQ(blob, c.OldBlob);
    }
    char types[128];
    // The types come in file order, joined by commas.
    store.StoredTypes("shop", 2222, types, sizeof types);
    EXPECT_STREQ(types, "ssh-rsa,ssh-ed25519");
    store.StoredTypes("nowhere", 22, types, sizeof types);
    EXPECT_STREQ(types, "");
}

TEST(KnownHosts, RemembersKeysOnLinesOfTheirOwn) {
    ScratchDir dir;
    const std::string path = (dir.Path() / "known_hosts").string();
    KnownHostsFile store(path.c_str());
    ASSERT_EQ(store.Remember("Shop", 22, "ssh-ed25519", "AAAAone"), 1);  // a new file
    // Without a line end added first, the next key would be glued to AAAAm and both entries would
    // be lost.
    WriteFileBytes(path, ReadFileBytes(path) + "manual ssh-rsa AAAAm");  // a line end missing
    ASSERT_EQ(store.Remember("127.0.0.1", 2222, "ssh-ed25519", "AAAAtwo"), 1);
    // The name is stored in lower case, bare for port 22 and as [host]:port for another port.
    EXPECT_EQ(ReadFileBytes(path),
              "shop ssh-ed25519 AAAAone\nmanual ssh-rsa AAAAm\n[127.0.0.1]:2222 ssh-ed25519 AAAAtwo\n");
    // Nothing that would split a field or end the line is written.
    EXPECT_EQ(store.Remember("bad host", 22, "ssh-ed25519", "AAAA"), 0);
    // Written as it is, this key would add a second line, an entry for the host evil.
    EXPECT_EQ(store.Remember("host", 22, "ssh-ed25519", "AAAA\nevil ssh-ed25519 AAAA"), 0);
    char type[64], blob[64];
    EXPECT_EQ(store.Find("127.0.0.1", 2222, "ssh-ed25519", "AAAAtwo", type, sizeof type, blob, sizeof blob),
              HostKeyMatches);
}

TEST(ServerText, PromptsBecomeOneCleanLineAndBannersLoseTheirControls) {
    struct Case {
        const char* In;
        int Size;
        const char* Line;
    };
    // Controls count as blanks here, a run of blanks becomes one, and those at either end go. So
    // the tab and the DEL before the colon leave a single blank. Size includes the terminator: 4
    // leaves room for abc.
    const Case lines[] = {
        {"Password: ", 100, "Password:"},
        {"\r\n  Code\x1b]0;title\x07 here\t\x7f:  \n", 100, "Code ]0;title here :"},
        {"abcdef", 4, "abc"},
        {"ab      cd", 4, "ab"},  // a blank owed is not written at the end
        {nullptr, 10, ""},
        {"\x01\x02", 10, ""},
    };
    for (const Case& c : lines) {
        char out[100];
        // The filling makes a missing terminator show up as trailing z characters.
        std::memset(out, 'z', sizeof out);
        const int n = CleanServerLine(c.In, out, c.Size);
        EXPECT_STREQ(out, c.Line) << (c.In ? c.In : "(null)");
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.Line)));
    }
    char out[32];
    // In a banner the ESC is dropped without leaving a blank, the tab becomes a blank, and a bare
    // LF becomes CR LF while an existing CR LF stays one line end.
    int n = CleanServerBanner("Hello\x1b[2J\n\tthere\r\n", out, sizeof out);
    EXPECT_EQ(std::string(out, n), "Hello[2J\r\n there\r\n");
    // A long banner is cut at a line end when one is near, never past the buffer.
    n = CleanServerBanner("first line that is long\nsecond line that does not fit", out, sizeof out);
    // The first line takes 23 characters and 2 for its CR LF, 25 of the 32 bytes. The few
    // characters of the second line that would still fit are left out.
    EXPECT_EQ(std::string(out, n), "first line that is long\r\n");
}

}  // namespace
