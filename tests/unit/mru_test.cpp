// The recently-used host list: order, capacity, the menu it builds, and its
// storage in the settings file.
#include "settings/mru.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/settings_scratch.h"

namespace {

// Tests a list of recently used hosts, newest first, from adding through menu building to a round
// trip through the settings. List owns an MruList and releases it with MruFree, so a failed ASSERT
// does not leak it. Hosts reads a list back as strings for comparison, and RecordingMenu stands in
// for a real menu: the list calls its remove and insert methods, and the tests then look at the
// resulting items and the order of the calls.
struct ListDeleter {
    void operator()(MruList* list) const { MruFree(list); }
};
using List = std::unique_ptr<MruList, ListDeleter>;

List NewList() {
    return List(MruCreateDefault());
}

std::vector<std::string> Hosts(const MruList* list) {
    std::vector<std::string> hosts;
    char buffer[200];
    // Index 0 is the newest host, and the loop ends at the first index the list refuses. The 0
    // after the index asks by position; a 1 there asks by menu id.
    for (unsigned i = 0; MruGetItem(list, i, 0, buffer, sizeof buffer); ++i) hosts.push_back(buffer);
    return hosts;
}

// Records the menu calls in order, and the menu that results from them.
class RecordingMenu : public MruMenu {
public:
    // An id that is not in the menu is recorded and otherwise ignored, because the list removes
    // ids it may never have inserted. The loop must stop after erase, which invalidates the
    // iterator.
    void RemoveCommand(unsigned id) override {
        Calls.push_back("remove " + std::to_string(id));
        for (auto it = Items.begin(); it != Items.end(); ++it) {
            if (it->Id == id) {
                Items.erase(it);
                break;
            }
        }
    }
    void InsertSeparator(unsigned id, unsigned beforeId) override { Insert(id, "-", beforeId); }
    void InsertCommand(unsigned id, const char* text, unsigned beforeId) override {
        Insert(id, text, beforeId);
    }

    struct Item {
        unsigned Id;
        std::string Text;
    };
    // The menu starts with two commands of its own; 103 is the one the list is placed before.
    std::vector<Item> Items{{101, "&Host..."}, {103, "E&xit"}};
    std::vector<std::string> Calls;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Item& item : Items) lines.push_back(std::to_string(item.Id) + " " + item.Text);
        return lines;
    }

private:
    // Each item goes directly before beforeId, so several inserts before the same id end up in
    // call order. An unknown beforeId fails the test instead of losing the item silently.
    void Insert(unsigned id, const std::string& text, unsigned beforeId) {
        Calls.push_back("insert " + std::to_string(id) + " before " + std::to_string(beforeId));
        for (auto it = Items.begin(); it != Items.end(); ++it) {
            if (it->Id == beforeId) {
                Items.insert(it, {id, text});
                return;
            }
        }
        ADD_FAILURE() << "no command " << beforeId << " to insert " << id << " before";
    }
};

TEST(MruList, CreateAndFields) {
    List list = NewList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Count, 0);
    EXPECT_EQ(list->Shown, 6);
    EXPECT_EQ(list->Capacity, 9);
    EXPECT_EQ(list->EntrySize, 128);
    EXPECT_EQ(list->FirstMenuId, 8000);
    // A capacity of 0 gives no list. Freeing null, as on the next line, must be harmless.
    EXPECT_EQ(MruCreate(6, 0, 128, 8000), nullptr);
    MruFree(nullptr);
}

TEST(MruList, AddKeepsTheNewestNineNewestFirst) {
    List list = NewList();
    // The tenth add exceeds the capacity of nine, so host1, the oldest, drops out.
    for (int i = 1; i <= 10; ++i) MruAdd(list.get(), ("host" + std::to_string(i)).c_str());
    EXPECT_EQ(Hosts(list.get()), (std::vector<std::string>{"host10", "host9", "host8", "host7", "host6",
                                                           "host5", "host4", "host3", "host2"}));
}

TEST(MruList, AddMovesAHostFoundInOtherCaseToTheFrontWithTheNewSpelling) {
    List list = NewList();
    for (const char* host : {"alpha", "Beta", "gamma", "delta"}) MruAdd(list.get(), host);
    // The list is delta, gamma, Beta, alpha at this point. Beta leaves its place and returns in
    // front as BETA, so only the entries before it move down and alpha stays last.
    MruAdd(list.get(), "BETA");
    EXPECT_EQ(Hosts(list.get()), (std::vector<std::string>{"BETA", "delta", "gamma", "alpha"}));
    MruAdd(list.get(), "beta");  // already newest
    EXPECT_EQ(Hosts(list.get()), (std::vector<std::string>{"beta", "delta", "gamma", "alpha"}));
    MruAdd(list.get(), "ALPHA");  // the oldest
    EXPECT_EQ(Hosts(list.get()), (std::vector<std::string>{"ALPHA", "beta", "delta", "gamma"}));
}

TEST(MruList, LongHostsAreCutAndFoundAgain) {
    List list = NewList();
    std::string longHost(200, 'h');
    MruAdd(list.get(), longHost.c_str());
    MruAdd(list.get(), "other");
    // An entry holds 127 characters and a terminator. The search has to allow for that cut, or the
    // 200-character name would not match its stored form and would appear twice.
    MruAdd(list.get(), longHost.c_str());
    EXPECT_EQ(Hosts(list.get()), (std::vector<std::string>{std::string(127, 'h'), "other"}));
}

TEST(MruList, BuiltInHostsStayOut) {
    List list = NewList();
    // "backup" and "local" are kept out only as whole names in this exact case: "Backup" and
    // "local2" get in, although the list itself ignores case when it looks for a host.
    for (const char* host : {"payroll", "backup", "local", "Backup", "local2"}) {
        MruAddConnectedHost(list.get(), host);
    }
    EXPECT_EQ(Hosts(list.get()), (std::vector<std::string>{"local2", "Backup", "payroll"}));
}

TEST(MruList, SetItemAndGetItem) {
    List list = NewList();
    // Setting an index past the end raises Count to that index plus one, here 3, with entries 0
    // and 1 left empty. Index 9 is beyond the capacity and is refused.
    EXPECT_TRUE(MruSetItem(list.get(), 2, "third"));
    EXPECT_EQ(list->Count, 3);
    EXPECT_FALSE(MruSetItem(list.get(), 9, "tenth"));
    EXPECT_TRUE(MruSetItem(list.get(), 8, std::string(300, 'x').c_str()));
    EXPECT_EQ(list->Count, 9);
    char out[8];
    // Menu ids start one above the separator's 8000, so 8003 means index 8003 - 8000 - 1 = 2.
    EXPECT_TRUE(MruGetItem(list.get(), 8003, 1, out, sizeof out));
    EXPECT_STREQ(out, "third");
    EXPECT_TRUE(MruGetItem(list.get(), 8, 0, out, sizeof out));
    // The copy is cut to the caller's 8 bytes: seven characters and the terminator.
    EXPECT_STREQ(out, "xxxxxxx");
    EXPECT_FALSE(MruGetItem(list.get(), 9, 0, out, sizeof out));
    EXPECT_FALSE(MruGetItem(list.get(), 8000, 1, out, sizeof out));  // the separator
    EXPECT_FALSE(MruGetItem(list.get(), 5, 1, out, sizeof out));
    EXPECT_FALSE(MruGetItem(list.get(), 8010, 1, out, sizeof out));
}

TEST(MruList, MenuShowsTheNewestSixAboveTheSeparator) {
    List list = NewList();
    for (int i = 1; i <= 10; ++i) MruAdd(list.get(), ("host" + std::to_string(i)).c_str());
    RecordingMenu menu;
    MruPlaceInMenu(list.get(), &menu, 103);
    EXPECT_EQ(menu.Lines(), (std::vector<std::string>{"101 &Host...", "8001 &1 host10", "8002 &2 host9",
                                                      "8003 &3 host8", "8004 &4 host7", "8005 &5 host6",
                                                      "8006 &6 host5", "8000 -", "103 E&xit"}));
    // Placing again first removes every id the list may own, 8000 to 8009.
    std::vector<std::string> removes(menu.Calls.begin(), menu.Calls.begin() + 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(removes[i], "remove " + std::to_string(8000 + i));
    // host3 is still among the nine stored hosts but not among the six shown. Adding it puts it
    // first and pushes host5 out of the menu, so the size stays at two commands, six hosts and the
    // separator.
    MruAdd(list.get(), "host3");
    MruPlaceInMenu(list.get(), &menu, 103);
    EXPECT_EQ(menu.Lines()[1], "8001 &1 host3");
    EXPECT_EQ(menu.Lines().size(), 9u);
}

TEST(MruList, EmptyListPlacesNothing) {
    List list = NewList();
    RecordingMenu menu;
    MruPlaceInMenu(list.get(), &menu, 103);
    // With no hosts the separator is left out too.
    EXPECT_EQ(menu.Lines(), (std::vector<std::string>{"101 &Host...", "103 E&xit"}));
}

// Through the settings store of this system (the registry under Wine).
TEST(MruList, SettingsStoreRoundTripStopsAtTheFirstEmptyValue) {
    SettingsScratch scratch;
    List saved = NewList();
    // Added in reverse, so a.example is newest and is saved as File1, b.example as File2 and
    // c.example as File3.
    for (const char* host : {"c.example", "b.example", "a.example"}) MruAdd(saved.get(), host);
    ASSERT_TRUE(MruSave(saved.get(), MruSectionName));
    List loaded = NewList();
    MruLoad(loaded.get(), MruSectionName);
    EXPECT_EQ(Hosts(loaded.get()), Hosts(saved.get()));

    // Unused entries are stored as empty texts; an empty File3 ends the list.
    char buffer[128];
    // The default "NULL" tells a stored empty text from a key that was never written.
    ReadSetting("File9", "NULL", MruSectionName, SettingsBaseName, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    ASSERT_TRUE(WriteSetting("File3", MruSectionName, SettingsBaseName, ""));
    // File4 holds a host behind the empty File3; it must not be loaded, which shows that loading
    // stops at the gap and does not skip it.
    ASSERT_TRUE(WriteSetting("File4", MruSectionName, SettingsBaseName, "d.example"));
    List partial = NewList();
    MruLoad(partial.get(), MruSectionName);
    EXPECT_EQ(Hosts(partial.get()), (std::vector<std::string>{"a.example", "b.example"}));
}

TEST(MruList, StoreOfThisSystemRoundTrips) {
    SettingsScratch scratch;
    List saved = NewList();
    // Twelve adds leave h12 to h4, so all nine entries are in use and the load ends at the
    // capacity, not at an empty value.
    for (int i = 1; i <= 12; ++i) MruAdd(saved.get(), std::string("h").append(std::to_string(i)).c_str());
    ASSERT_TRUE(MruSaveToStore(saved.get()));
    List loaded = NewList();
    MruLoadFromStore(loaded.get());
    EXPECT_EQ(Hosts(loaded.get()), Hosts(saved.get()));
    EXPECT_EQ(loaded->Count, 9);
}

}  // namespace
