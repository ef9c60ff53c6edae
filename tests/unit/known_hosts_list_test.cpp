// The known_hosts file as the Host Keys list shows it: the key lines in order,
// and the removal of one that leaves the rest of the file as it was.
#include <gtest/gtest.h>

#include <string>

#include "comms/known_hosts.h"
#include "comms/known_hosts_list.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace {

// Seven lines, three of them key lines: shop is entry 0, [shop]:2222 entry 1 and other entry 2.
// The comment, the blank line, the @revoked line and the line without a key take no index. The
// tab, the double blank, the CR LF and the missing last line end test how fields and lines are
// split.
const char* const Mixed =
    "# a comment\n"
    "\n"
    "@revoked shop ssh-ed25519 AAAArevoked\n"
    "shop,Shop.Example.COM ssh-ed25519 AAAAshop22 comment\n"
    "broken-line-without-key\n"
    "[shop]:2222\tssh-rsa  AAAAshop2222\r\n"
    "other ssh-ed25519 AAAAother";

TEST(KnownHostsList, ListsTheKeyLinesInOrderAndNothingElse) {
    ScratchDir dir;
    const std::string path = (dir.Path() / "known_hosts").string();
    WriteFileBytes(path, Mixed);
    const struct {
        const char* Hosts;
        const char* Type;
        const char* Blob;
    } want[] = {
        {"shop,Shop.Example.COM", "ssh-ed25519", "AAAAshop22"},
        {"[shop]:2222", "ssh-rsa", "AAAAshop2222"},
        {"other", "ssh-ed25519", "AAAAother"},
    };
    for (int i = 0; i < 3; ++i) {
        KnownHostEntry e;
        ASSERT_EQ(ReadKnownHostEntry(path.c_str(), i, &e), 1) << i;
        EXPECT_STREQ(e.Hosts, want[i].Hosts);
        EXPECT_STREQ(e.Type, want[i].Type);
        EXPECT_STREQ(e.Blob, want[i].Blob);
    }
    KnownHostEntry e;
    // Past the last entry, below zero or without a file the result is 0, so a caller can count up
    // from 0 until it gets 0.
    EXPECT_EQ(ReadKnownHostEntry(path.c_str(), 3, &e), 0);
    EXPECT_EQ(ReadKnownHostEntry(path.c_str(), -1, &e), 0);
    EXPECT_EQ(ReadKnownHostEntry((dir.Path() / "none").string().c_str(), 0, &e), 0);
}

TEST(KnownHostsList, ALongLineIsCutToFitAndItsKeyLeftOut) {
    ScratchDir dir;
    const std::string path = (dir.Path() / "known_hosts").string();
    // Both fields are longer than the entry can hold. The host names are only shown, so a cut is
    // harmless; a cut key would be a different key, so Blob stays empty.
    WriteFileBytes(path, std::string(1000, 'h') + " ssh-rsa " + std::string(9000, 'A') + "\n");
    KnownHostEntry e;
    ASSERT_EQ(ReadKnownHostEntry(path.c_str(), 0, &e), 1);
    EXPECT_EQ(std::string(e.Hosts), std::string(sizeof e.Hosts - 1, 'h'));
    EXPECT_STREQ(e.Type, "ssh-rsa");
    EXPECT_STREQ(e.Blob, "");
}

TEST(KnownHostsList, RemovingAnEntryKeepsEveryOtherLineAndTheStoreForgetsTheKey) {
    ScratchDir dir;
    const std::string path = (dir.Path() / "known_hosts").string();
    WriteFileBytes(path, Mixed);
    // Entry 1 is the sixth line of the file; its CR LF goes with it.
    ASSERT_EQ(RemoveKnownHostEntry(path.c_str(), 1), 1);
    EXPECT_EQ(ReadFileBytes(path),
              "# a comment\n"
              "\n"
              "@revoked shop ssh-ed25519 AAAArevoked\n"
              "shop,Shop.Example.COM ssh-ed25519 AAAAshop22 comment\n"
              "broken-line-without-key\n"
              "other ssh-ed25519 AAAAother");
    KnownHostsFile store(path.c_str());
    char type[64], blob[256];
    // Unknown, not differs: the shop line that is left stands for port 22 only.
    EXPECT_EQ(store.Find("shop", 2222, "ssh-rsa", "AAAAshop2222", type, sizeof type, blob, sizeof blob),
              HostKeyUnknown);
    // The last line, without its line end.
    ASSERT_EQ(RemoveKnownHostEntry(path.c_str(), 1), 1);
    // Indexes close up after a removal: other was entry 2 and became entry 1. Now only entry 0 is
    // left, so removing entry 1 again changes nothing and gives 0.
    EXPECT_EQ(ReadFileBytes(path).find("other"), std::string::npos);
    EXPECT_EQ(RemoveKnownHostEntry(path.c_str(), 1), 0);
    EXPECT_EQ(RemoveKnownHostEntry((dir.Path() / "none").string().c_str(), 0), 0);
}

}  // namespace
