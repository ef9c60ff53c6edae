// What the screen buffer asks of its window: repaint areas in window rows,
// the caret operations, the title and the recently-used hosts, messages,
// dialogs and services; and the trace log.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "screen_buffer_fixture.h"

namespace {

// --- Repaint areas ------------------------------------------------------------------

struct RepaintCase {
    // Becomes the suffix of the generated test name, so GoogleTest needs it unique and made of
    // letters, digits or underscores.
    const char* name;
    int depth;
    // Bottom and right are exclusive: 3, 0, 4, 80 is the whole of row 3, and equal top and bottom
    // mean no area.
    int top, left, bottom, right;  // RepaintCells arguments (screen rows)
    // The whole log is compared, so an empty string means that the buffer must make no window
    // call.
    const char* want;              // the window's log
};

class RepaintCellsTest : public ScreenBufferTest, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(RepaintCellsTest, AsksForTheShownWindowRows) {
    const RepaintCase& c = GetParam();
    // Setting the depth must log nothing itself, or the exact comparison below would fail.
    Buf.SetScrollDepth(c.depth);
    Buf.RepaintCells(c.top, c.left, c.bottom, c.right);
    EXPECT_EQ(Win.Text(), c.want);
}

// Window row is screen row plus depth, clipped to 25 rows by 80 columns. At depth 3, rows 10 to 25
// become 13 to 28 and are cut to 13 to 25, while row 22 lands on 25, just below the window, and
// asks for nothing. At depth 72 even row 0 is out of view.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepaintCellsTest,
    ::testing::Values(RepaintCase{"LiveScreen", 0, 3, 0, 4, 80, "Invalidate 3 0 4 80\n"},
                      RepaintCase{"ScrolledBack", 3, 0, 5, 2, 10, "Invalidate 3 5 5 10\n"},
                      RepaintCase{"CutAtTheWindowBottom", 3, 10, 0, 25, 80, "Invalidate 13 0 25 80\n"},
                      RepaintCase{"RowNotShown", 3, 22, 0, 23, 80, ""},
                      RepaintCase{"WholeBufferClipped", 0, -5, -5, 100, 100, "Invalidate 0 0 25 80\n"},
                      RepaintCase{"SpareRowNeverShown", 0, 25, 0, 26, 80, ""},
                      RepaintCase{"Empty", 0, 5, 5, 5, 9, ""},
                      RepaintCase{"AllHistory", 72, 0, 0, 25, 80, ""}),
    [](const ::testing::TestParamInfo<RepaintCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenBufferTest, WriteTextOnRow0WhileScrolledBack3InvalidatesWindowRow3) {
    Buf.SetScrollDepth(3);
    Buf.SetCursorPos(0, 0);
    // Drops what the setup calls may have logged, so that only the write is compared: its three
    // cells first, then the caret behind them in column 3.
    Win.Clear();
    Write("abc");
    EXPECT_EQ(Win.Text(), "Invalidate 3 0 4 3\nPlaceCaret 3 3\n");
}

TEST_F(ScreenBufferTest, WriteTextOnARowNotShownAsksForNoRepaint) {
    Buf.SetScrollDepth(3);
    Buf.SetCursorRow(22);
    Write("abc");
    // Only repaints are counted, because this test leaves open whether the write also moves the
    // caret. Row 22 plus depth 3 is 25, one past the last window row.
    EXPECT_EQ(Win.CountPrefix("Invalidate"), 0) << Win.Text();
}

TEST_F(ScreenBufferTest, RepaintCursorRowAndLineOperationsUseWindowRows) {
    Buf.SetScrollDepth(2);
    Buf.SetCursorRow(5);
    Buf.RepaintCursorRow();
    Buf.InsertLine();
    Buf.DeleteLine();
    Buf.InsertCell('x');
    // Cursor row 5 at depth 2 is window row 7. Inserting or deleting a line moves everything
    // below, so those repaint down to row 25; inserting a cell repaints just its own row, in full
    // width.
    EXPECT_EQ(Win.Text(),
              "Invalidate 7 0 8 80\nInvalidate 7 0 25 80\nInvalidate 7 0 25 80\nInvalidate 7 0 8 80\n");
}

TEST_F(ScreenBufferTest, ApplyProtectAttrDownRepaintAtTheEdges) {
    Buf.SetCursorRow(0);
    Buf.SetCursorCol(79);
    Buf.ApplyProtectAttrDown();
    // The area starts one column left of the cursor, 79 - 1 = 78, and runs to the window's right
    // and bottom edges.
    EXPECT_EQ(Win.Text(), "Invalidate 0 78 25 80\n");
}

// --- Caret operations ----------------------------------------------------------------

TEST_F(ScreenBufferTest, HideAndShowCursorKeepTheHiddenFlag) {
    Buf.HideCursor();
    Buf.HideCursor();
    EXPECT_EQ(Buf.IsCaretHidden(), 1);
    Buf.ShowCursor();
    Buf.ShowCursor();
    EXPECT_EQ(Buf.IsCaretHidden(), 0);
    // Four calls give two window requests: a repeat that doesn't change the flag is not passed on.
    // Win32 adds up caret hides, so an extra one would need an extra show.
    EXPECT_EQ(Win.Text(), "ShowCaret 0\nShowCaret 1\n");
}

TEST_F(ScreenBufferTest, WithoutTheFocusOnlyTheHiddenFlagChanges) {
    Buf.SetWindowFocus(0);
    Buf.HideCursor();
    EXPECT_EQ(Buf.IsCaretHidden(), 1);
    Buf.BlockCursor();
    Buf.LineCursor();
    Buf.ShowCursor();
    EXPECT_EQ(Buf.IsCaretHidden(), 0);
    // The flag follows each hide and show, but no caret request may reach the window while the
    // focus is elsewhere.
    EXPECT_TRUE(Win.Lines.empty()) << Win.Text();
}

TEST_F(ScreenBufferTest, BlockAndLineCursorMakeACaretAtTheCursorsCell) {
    Buf.SetScrollDepth(2);
    Buf.SetCursorRow(4);
    Buf.SetCursorCol(6);
    Buf.LineCursor();
    // Cursor row 4 at depth 2 puts the caret in window row 6; the column is not shifted.
    EXPECT_EQ(Buf.GetCaretRow(), 6);
    EXPECT_EQ(Buf.GetCaretCol(), 6);
    Buf.BlockCursor();
    EXPECT_EQ(Win.Text(), "MakeCaret 1\nMakeCaret 0\n");
}

// --- Title and hosts -----------------------------------------------------------------------

struct TitleCase {
    // May be null, which must give the same title as an empty string.
    const char* text;
    const char* want;
};

class SetTitleTest : public ScreenBufferTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(SetTitleTest, PrefixesVelmora) {
    Buf.SetTitle(GetParam().text);
    EXPECT_EQ(Win.Text(), std::string("SetWindowTitle ") + GetParam().want + "\n");
}

// A single blank counts as a title of its own; only null and empty text turn into "(None)".
INSTANTIATE_TEST_SUITE_P(Cases, SetTitleTest,
                         ::testing::Values(TitleCase{"", "Velmora - (None)"},
                                           TitleCase{nullptr, "Velmora - (None)"},
                                           TitleCase{"host.example", "Velmora - host.example"},
                                           TitleCase{" ", "Velmora -  "}));

TEST_F(ScreenBufferTest, AVeryLongTitleIsCut) {
    std::string host(1000, 'h');
    Buf.SetTitle(host.c_str());
    ASSERT_EQ(Win.Lines.size(), 1u);
    // The logged line includes the 15 characters of "SetWindowTitle ", so the bound leaves under
    // 285 for the title. The exact cut is left open.
    EXPECT_LT(Win.Lines[0].size(), 300u);
    EXPECT_EQ(Win.Lines[0].compare(0, 25, "SetWindowTitle Velmora - "), 0);
}

TEST_F(ScreenBufferTest, SetHostNameAddsARecentHostThenSetsTheTitle) {
    Buf.SetHostName("sales01");
    EXPECT_EQ(Win.Text(), "AddRecentHost sales01\nSetWindowTitle Velmora - sales01\n");
}

// These two exact names set the title without entering the recently-used hosts.
TEST_F(ScreenBufferTest, SetHostNameBackupAndLocalOnlySetTheTitle) {
    Buf.SetHostName("backup");
    Buf.SetHostName("local");
    Buf.SetHostName("Local");  // the comparison is exact
    EXPECT_EQ(Win.Text(),
              "SetWindowTitle Velmora - backup\nSetWindowTitle Velmora - local\n"
              "AddRecentHost Local\nSetWindowTitle Velmora - Local\n");
}

// --- Messages, dialogs, services ---------------------------------------------------------

TEST_F(ScreenBufferTest, ShowMessageAndBeepGoToTheWindow) {
    // The fake window's answer must come back unchanged; the flags 0x30 show up in the log as
    // decimal 48.
    Win.MessageBoxResult = 7;
    EXPECT_EQ(Buf.ShowMessage("Connection lost", "Network Message", 0x30), 7);
    Buf.Beep();
    EXPECT_EQ(Win.Text(), "ShowMessageBox Connection lost|Network Message|48\nSimpleBeep\n");
}

TEST_F(ScreenBufferTest, BrowseFilesPresetThePatternAndCopyTheAnswer) {
    Win.BrowseResult = "C:\\data\\sales.csv";
    const char* csv = Buf.BrowseCsvFile();
    // Checked before the next browse, so nothing here promises that the pointer's text outlives
    // another call.
    EXPECT_STREQ(csv, "C:\\data\\sales.csv");
    Win.BrowseResult = "";
    // An empty answer comes back as an empty string, not as null, which EXPECT_STREQ would reject.
    EXPECT_STREQ(Buf.BrowseXlsFile(), "");
    EXPECT_EQ(Win.Text(), "BrowseFile *.csv\nBrowseFile *.xls\n");
}

TEST_F(ScreenBufferTest, ProgressInputBoxPoleDisplayAndVersionAreForwarded) {
    Buf.OpenProgress();
    Buf.SetProgressRange(0, 12);
    Buf.StepProgress();
    Buf.CloseProgress();
    Buf.OpenInputBox(10, 20, 30, 18, "Qty");
    Buf.WritePoleDisplay("TOTAL 9.99");
    char version[32] = "x";
    Buf.GetProductVersion(version);
    // A null target is ignored before the window is asked: the log holds one GetProductVersion
    // line for the two calls.
    Buf.GetProductVersion(nullptr);
    EXPECT_STREQ(version, "4.0");
    EXPECT_EQ(Win.Text(),
              "OpenProgress\nSetProgressRange 0 12\nStepProgress\nCloseProgress\n"
              "OpenInputBox 10 20 30 18 Qty\nWritePoleDisplay TOTAL 9.99\nGetProductVersion\n");
}

TEST(ScreenBufferNoWindow, EveryWindowRequestIsHarmlessWithoutAWindow) {
    CZtTScrBuf buf(nullptr, nullptr);
    buf.SetTitle("x");
    buf.SetHostName("h");
    EXPECT_EQ(buf.ShowMessage("t", "c", 0), 0);
    EXPECT_STREQ(buf.BrowseCsvFile(), "");
    // Starts non-empty to prove that the call clears the buffer when there is no window to fill
    // it.
    char version[8] = "x";
    buf.GetProductVersion(version);
    EXPECT_STREQ(version, "");
    buf.WriteText("abc", 3);
    // Row 23 is the last row that scrolls, so the line feed there pushes row 0 out to entry 71,
    // the newest history line, just before the live rows at 72.
    buf.SetCursorPos(23, 0);
    buf.LineFeed();
    buf.HideCursor();
    buf.BlockCursor();
    EXPECT_EQ(buf.LineAt(71)[0], static_cast<unsigned>('a'));  // row 0 went into the history
}

// --- Trace log ---------------------------------------------------------------------------

TEST_F(ScreenBufferTest, TraceAppendsEveryByteUnchanged) {
    const std::string path = ::testing::TempDir() + "davorede_scope_test.log";
    EXPECT_EQ(Buf.IsTraceOn(), 0);
    Buf.TraceByte('x');  // off: nothing, no crash
    ASSERT_EQ(Buf.StartTrace(path.c_str()), 1);
    EXPECT_EQ(Buf.IsTraceOn(), 1);
    // The braces make every element an int, which the list's type deduction needs. 0x141 checks
    // that only the low byte is written: 0x41, a second 'A'.
    for (int ch : {0x1B, int{'='}, 0x00, 0xFF, int{'A'}, 0x141}) Buf.TraceByte(ch);
    {
        std::ifstream in(path, std::ios::binary);  // flushed after every byte
        std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The length 6 is given because the zero byte would otherwise end the string, and the
        // literal is split so that "AA" isn't read as part of the hex escape.
        EXPECT_EQ(got, std::string("\x1B=\x00\xFF"
                                   "AA",
                                   6));
    }
    Buf.StopTrace();
    EXPECT_EQ(Buf.IsTraceOn(), 0);
    ASSERT_EQ(Buf.StartTrace(path.c_str()), 1);  // a second start truncates
    Buf.TraceByte('z');
    Buf.StopTrace();
    std::ifstream in(path, std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "z");
    std::remove(path.c_str());
}

TEST_F(ScreenBufferTest, TraceThatCannotBeOpenedStaysOff) {
    // The directory has to be missing, since a missing file alone would simply be created.
    EXPECT_EQ(Buf.StartTrace("/nonexistent-dir/for/sure/scope.log"), 0);
    EXPECT_EQ(Buf.IsTraceOn(), 0);
    Buf.TraceByte('x');
    EXPECT_EQ(Buf.StartTrace(nullptr), 0);
}

}  // namespace
