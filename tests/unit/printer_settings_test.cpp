// The printer names: the default printer's name in the profile's "device"
// value, the printer list of the profile's "Devices" keys, and the four names
// the Setup Local Printers dialog stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/printer_device.h"
#include "settings/printer_settings.h"
#include "support/settings_scratch.h"

namespace {

TEST(PrinterDevice, TheNameIsTheTextBeforeTheFirstComma) {
    const struct {
        const char* Device;
        int Ok;
        const char* Name;
    } cases[] = {
        {"raw1,wineps.drv,CUPS:raw1", 1, "raw1"},
        {"Shop Printer,winspool,Ne00:", 1, "Shop Printer"},
        {"alone", 1, "alone"},
        {"", 0, ""},
        {",driver,port", 0, ""},
        {nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        char name[16] = "junk";
        EXPECT_EQ(PrinterNameFromDevice(c.Device, name, sizeof name), c.Ok) << (c.Device ? c.Device : "null");
        EXPECT_STREQ(name, c.Name);
    }
    char small[5];
    EXPECT_EQ(PrinterNameFromDevice("toolong,d,p", small, sizeof small), 0) << "a cut name is no name";
}

TEST(PrinterSettings, TheProfileKeyListGivesEachName) {
    std::vector<std::string> got;
    auto take = [&got](const char* name) { got.push_back(name); };
    const char list[] = "raw1\0Office\0\0";
    ForEachListedName(list, sizeof list, take);
    EXPECT_EQ(got, (std::vector<std::string>{"raw1", "Office"}));
    got.clear();
    const char cut[] = {'a', 0, 'b', 'c'};  // the last name runs off the buffer
    ForEachListedName(cut, sizeof cut, take);
    EXPECT_EQ(got, (std::vector<std::string>{"a"}));
    got.clear();
    ForEachListedName("None", 5, take);  // the default when the section is empty
    EXPECT_EQ(got, (std::vector<std::string>{"None"}));
}

TEST(PrinterSettings, FourNamesStoredAndReadBack) {
    SettingsScratch scratch;
    char name[PrinterNameSize];
    ReadStoredPrinter(1, name);
    EXPECT_STREQ(name, SettingsBackend() == SettingsIniFile ? "NULL" : "");
    EXPECT_EQ(StorePrinter(2, "raw1"), 1);
    EXPECT_EQ(StorePrinter(4, "Shop Printer"), 1);
    EXPECT_EQ(StorePrinter(5, "x"), 0);
    EXPECT_EQ(StorePrinter(0, "x"), 0);
    EXPECT_EQ(StorePrinter(3, std::string(PrinterNameSize, 'n').c_str()), 0);
    ReadStoredPrinter(2, name);
    EXPECT_STREQ(name, "raw1");
    ReadStoredPrinter(4, name);
    EXPECT_STREQ(name, "Shop Printer");
    ReadStoredPrinter(5, name);
    EXPECT_STREQ(name, "");
}

}  // namespace
