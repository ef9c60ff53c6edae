// The screen buffer's replies to the host, through a real controller and a
// recording channel: what reaches the host and in how many sends.
#include <string>

#include "emulation/czttemu.h"
#include "screen_buffer_fixture.h"

namespace {

struct DecimalCase {
    int row, col;
    const char* want;
};

class ReportCursorDecimalTest : public ScreenBufferTest, public ::testing::WithParamInterface<DecimalCase> {};

TEST_P(ReportCursorDecimalTest, SendsTwoDigitRowRThreeDigitColumnC) {
    Buf.SetCursorRow(GetParam().row);
    Buf.SetCursorCol(GetParam().col);
    Buf.ReportCursorDecimal();
    EXPECT_EQ(Channel->Sent, GetParam().want);
    EXPECT_EQ(Channel->Sends, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportCursorDecimalTest,
                         ::testing::Values(DecimalCase{4, 9, "05R010C"}, DecimalCase{0, 79, "01R080C"},
                                           DecimalCase{0, 0, "01R001C"}, DecimalCase{24, 80, "25R081C"},
                                           DecimalCase{25, 0, "26R001C"}, DecimalCase{9, 98, "10R081C"}));

TEST_F(ScreenBufferTest, ReportCursorSendsRowAndColumnOffsetBy32AndCR) {
    Buf.SetCursorPos(4, 9);
    Buf.ReportCursor();
    EXPECT_EQ(Channel->Sent, std::string("\x24\x29\x0D", 3));
    EXPECT_EQ(Channel->Sends, 1);
}

TEST_F(ScreenBufferTest, SendLineSendsThe80CharactersOfTheCursorRow) {
    Put(6, 0, "line six");
    Buf.SetCursorPos(6, 30);
    Buf.SendLine();
    EXPECT_EQ(Channel->Sent, Row(6));
    EXPECT_EQ(Channel->Sent.size(), 80u);
    EXPECT_EQ(Channel->Sends, 1);
}

TEST_F(ScreenBufferTest, SendPageSendsRows0To24ThenTheSpareRowToTheCursorColumn) {
    Put(0, 0, "first");
    Put(24, 70, "status end");
    Put(25, 0, "spare row");
    Buf.SetCursorPos(3, 4);
    Buf.SendPage();
    std::string want;
    for (int r = 0; r < 25; ++r) want += Row(r);
    want += "spare";  // columns 0..4
    EXPECT_EQ(Channel->Sent, want);
    EXPECT_EQ(Channel->Sends, 1);
}

TEST_F(ScreenBufferTest, SendPageWithTheCursorAt80Sends2081Bytes) {
    Buf.FillScreen('p');
    Put(25, 0, std::string(80, 's'));
    Buf.SetCursorPos(2, 80);
    Buf.SendPage();
    ASSERT_EQ(Channel->Sent.size(), 2081u);
    EXPECT_EQ(Channel->Sent.substr(0, 2000), std::string(2000, 'p'));
    EXPECT_EQ(Channel->Sent.substr(2000, 80), std::string(80, 's'));
    EXPECT_EQ(Channel->Sent[2080], ' ');  // column 80 has no cell: a space
    EXPECT_EQ(Channel->Sends, 1);
}

TEST_F(ScreenBufferTest, UnmarkedSendsSkipMarkedCells) {
    Put(1, 0, "aXbYc");
    Buf.SetCursorRow(1);
    Buf.SetCursorCol(1);
    Buf.SetAttrMark();
    Buf.SetCursorCol(3);
    Buf.SetAttrMark();
    Buf.SendUnmarkedLine();
    EXPECT_EQ(Channel->Sent, "abc" + std::string(75, ' '));
    EXPECT_EQ(Channel->Sends, 1);

    Channel->Sent.clear();
    Put(25, 0, "SPARE");
    Buf.SetCursorRow(25);
    Buf.SetCursorCol(2);
    Buf.SetAttrMark();  // spare row, column 2
    Buf.SetCursorCol(4);
    Buf.SendUnmarkedPage();
    std::string want;
    for (int r = 0; r < 25; ++r) want += r == 1 ? "abc" + std::string(75, ' ') : Row(r);
    want += "SPRE";  // columns 0..4 of the spare row without the marked 2
    EXPECT_EQ(Channel->Sent, want);
    EXPECT_EQ(Channel->Sends, 2);
}

TEST_F(ScreenBufferTest, RepliesWithoutAConnectionBeepThroughTheControllersView) {
    Channel->Connected = 0;
    CZtTScrBuf* view = new CZtTScrBuf(&Ctl, &Win);
    Ctl.AdoptView(view);  // the controller deletes it
    view->ReportCursor();
    EXPECT_TRUE(Channel->Sent.empty());
    EXPECT_EQ(Win.Count("SimpleBeep"), 1);
}

TEST_F(ScreenBufferTest, NoOwnerSendsNothingAndDoesNotCrash) {
    CZtTScrBuf buf(nullptr, &Win);
    buf.SendPage();
    buf.ReportCursorDecimal();
    EXPECT_TRUE(Channel->Sent.empty());
}

// Local mode: the reply is fed back into the emulator (here the plain one,
// which writes what it gets as text at the cursor).
TEST_F(ScreenBufferTest, LocalModeFeedsTheReplyBackIntoTheEmulator) {
    CZtTScrBuf* view = new CZtTScrBuf(&Ctl, &Win);
    Ctl.AdoptView(view);
    int error = 1;
    Ctl.CreateEmulator(&error, view, Channel, 0);
    ASSERT_EQ(error, 0);
    Ctl.SetLocalMode(1);
    view->SetCursorPos(4, 9);
    view->ReportCursorDecimal();
    EXPECT_TRUE(Channel->Sent.empty());
    EXPECT_EQ(Trim(LineText(view->LineAt(72 + 4))), std::string(9, ' ') + "05R010C");
}

// An emulator that asks for a cursor report while it reads the first byte of
// what it is fed, and keeps everything it was fed.
class ReplyingEmulator : public CZtTEmu {
public:
    using CZtTEmu::CZtTEmu;
    void OnReceive(const char* buf, int len) override {
        for (int i = 0; i < len; ++i) {
            Got += buf[i];
            if (!Asked) {
                Asked = 1;
                View->ReportCursor();
            }
        }
    }
    std::string Got;
    int Asked = 0;
};

class LocalController : public CZtTCtl {
public:
    void UseEmulator(CZtTEmu* emulator) { Emulator = emulator; }  // owned from now on
};

TEST(ScreenBufferLocalMode, AReplyMadeWhileAReplyIsFedDoesNotOverwriteIt) {
    LocalController ctl;
    RecordingWindow win;
    CZtTScrBuf* view = new CZtTScrBuf(&ctl, &win);
    ctl.AdoptView(view);
    int error = 0;
    auto* emulator = new ReplyingEmulator(&error, &ctl, view, nullptr, nullptr);
    ctl.UseEmulator(emulator);
    ctl.SetLocalMode(1);
    view->WriteTextAt(2, 0, 10, "0123456789");
    view->SetCursorPos(2, 4);
    view->SendLine();
    std::string line = "0123456789" + std::string(70, ' ');
    EXPECT_EQ(emulator->Got, line + std::string("\x22\x24\x0D", 3));
}

}  // namespace
