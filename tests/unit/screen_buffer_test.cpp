#include <gtest/gtest.h>
#include "view/cztscrbuf.h"
TEST(ScreenBuffer, Builds) { CZtTScrBuf b(nullptr, nullptr); EXPECT_EQ(b.GetCursorRow(), 0); }
