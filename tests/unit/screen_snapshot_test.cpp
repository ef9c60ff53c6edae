// The screen the automation interface hands back: the live rows' text and
// cell words, the cursor and the scroll-back depth, also while scrolled back.
#include <gtest/gtest.h>

#include <string>

#include "control/czttctl.h"
#include "support/quiet_window.h"
#include "view/cztscrbuf.h"
#include "view/screen_snapshot.h"

namespace {
TEST(ScreenSnapshot, LiveRowsCursorAndCells) {
    QuietWindow window;
    CZtTCtl controller;
    CZtTScrBuf buf(&controller, &window, 0);
    for (int i = 0; i < 30; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        buf.WriteText(line.data(), static_cast<int>(line.size() - 2));
        buf.CarriageReturn();
        buf.LineFeed();
    }
    buf.SetWriteAttr(Cell::Reverse);
    buf.WriteText("Rv", 2);
    buf.SetScrollDepth(5);
    buf.SetTypingLock(1);

    ScreenSnapshot snap;
    TakeSnapshot(buf, &snap);
    EXPECT_EQ(snap.Version, Automation::SnapshotVersion);
    EXPECT_EQ(snap.Rows, 25u);
    EXPECT_EQ(snap.Cols, 80u);
    EXPECT_EQ(snap.ScrollDepth, 5) << "the depth is reported, the rows stay the live ones";
    EXPECT_EQ(snap.TypingLock, 1u);
    EXPECT_EQ(std::string(snap.Text[0]).substr(0, 7), "line 7 ");  // 30 lines, 24 rows: 6 went to history
    EXPECT_EQ(std::string(snap.Text[22]).substr(0, 8), "line 29 ");
    EXPECT_EQ(std::string(snap.Text[23]).substr(0, 3), "Rv ");
    EXPECT_EQ(std::string(snap.Text[24]).size(), 80u);
    EXPECT_EQ(snap.CursorRow, 23);
    EXPECT_EQ(snap.CursorCol, 2);
    EXPECT_EQ(snap.Cells[23][0], Cell::Reverse | 'R');
    EXPECT_EQ(snap.Cells[22][0] & Cell::CharMask, unsigned('l'));
    EXPECT_EQ(snap.Title[0], 0);
    // Scrolled back by 5: window row 0 shows the fifth-newest history line.
    EXPECT_EQ(std::string(snap.ShownText[0]).substr(0, 7), "line 2 ");
    EXPECT_EQ(std::string(snap.ShownText[5]).substr(0, 7), "line 7 ");
}
}  // namespace
