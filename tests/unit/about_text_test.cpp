// The About box's texts: a version-block value or the lookup's error, and the
// operating-system line of each family.
#include "view/about_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AboutText, AValueFoundIsShownAndAFailedLookupShowsTheErrorCode) {
    char out[32];
    AboutValueText("4.0", 1813, out, sizeof out);
    EXPECT_STREQ(out, "4.0");
    AboutValueText("", 1813, out, sizeof out);
    EXPECT_STREQ(out, "") << "an empty value is a value";
    AboutValueText(nullptr, 1813, out, sizeof out);
    EXPECT_STREQ(out, "Error 1813");
    AboutValueText(nullptr, 4294967295ul, out, sizeof out);
    EXPECT_STREQ(out, "Error 4294967295");
    char small[6];
    AboutValueText("a long value", 0, small, sizeof small);
    EXPECT_STREQ(small, "a lon");
}

TEST(AboutText, TheQueryNamesTheKeyInTheStringTable) {
    char out[64];
    AboutQueryPath("ProductVersion", out, sizeof out);
    EXPECT_STREQ(out, "\\StringFileInfo\\040904E4\\ProductVersion");
}

TEST(AboutText, TheSystemLineOfEachFamily) {
    const struct {
        int Nt;
        unsigned Major, Minor;
        unsigned long Build;
        const char* Line;
    } cases[] = {
        {1, 10, 0, 19045, "Microsoft Windows NT 10.0 (Build: 19045)"},
        {1, 3, 51, 1057, "Microsoft Windows NT 3.51 (Build: 1057)"},
        {0, 4, 10, 67766446ul, "Microsoft Windows 95  (osv: 4.10)"},
        {0, 4, 0, 0, "Microsoft Windows 95  (osv: 4.0)"},
        // Win32s keeps the build number's low 15 bits (the high bit is the
        // platform flag of the version word).
        {0, 3, 11, 0x80000000ul | 0x8000ul | 0x1AAul, "Microsoft Win32s 3.11 (Build: 426)"},
    };
    for (const auto& c : cases) {
        char out[96];
        AboutSystemLine(c.Nt, c.Major, c.Minor, c.Build, out, sizeof out);
        EXPECT_STREQ(out, c.Line);
    }
}

}  // namespace
