// The screen buffer's tests share this fixture: a real controller with a
// recording channel (what the buffer sends to the host), a recording window
// (what it asks of the window) and the buffer itself.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "control/czttctl.h"
#include "support/recording_channel.h"
#include "support/recording_window.h"
#include "view/cztscrbuf.h"

class ScreenBufferTest : public ::testing::Test {
protected:
    ScreenBufferTest() {
        Ctl.AdoptChannel(Channel);  // the controller deletes it
        Buf.SetWindowFocus(1);      // a window the user works in, not minimised
    }

    // The 80 characters of screen row r.
    std::string Row(int r) { return LineText(Buf.LineAt(72 + r)); }
    // Row r without its trailing spaces.
    std::string RowTrim(int r) { return Trim(Row(r)); }
    std::string History(int entry) { return Trim(LineText(Buf.LineAt(entry))); }

    static std::string LineText(const unsigned* line) {
        std::string s;
        if (!line) return s;
        for (int c = 0; c < 80; ++c) s += static_cast<char>(line[c] & 0xFF);
        return s;
    }
    static std::string Trim(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    void Write(const std::string& s) { Buf.WriteText(s.data(), static_cast<int>(s.size())); }
    // Writes text at (row, col) through the cursor (SetCursorRow/Col, so no
    // pending wrap before it), then clears the window's log.
    void WriteAt(int row, int col, const std::string& s) {
        Buf.SetCursorRow(row);
        Buf.SetCursorCol(col);
        Write(s);
        Win.Clear();
    }
    // Puts characters at (row, col) without the cursor (WriteTextAt), then
    // clears the window's log.
    void Put(int row, int col, const std::string& s) {
        Buf.WriteTextAt(row, col, static_cast<int>(s.size()), s.c_str());
        Win.Clear();
    }
    void ExpectCursor(int row, int col) {
        EXPECT_EQ(Buf.GetCursorRow(), row);
        EXPECT_EQ(Buf.GetCursorCol(), col);
    }

    CZtTCtl Ctl;
    RecordingChannel* Channel = new RecordingChannel;
    RecordingWindow Win;
    CZtTScrBuf Buf{&Ctl, &Win};
};

inline constexpr unsigned kBlank = 0x20;  // the blank cell with the default attribute 0
