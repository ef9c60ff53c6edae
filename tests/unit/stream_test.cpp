// The stream tests: every tests/streams/*.stream script run against the real
// controller, screen buffer and Wyse 50 emulator, its expectations checked
// where they stand. Each script is then run again with its bytes split into
// blocks of 1 to 7 bytes, and must give the same screens at every expectation
// and at its end: a sequence cut anywhere by the network has to come out the
// same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "control/czttctl.h"
#include "emulation/czttemu.h"
#include "support/quiet_window.h"
#include "support/recording_channel.h"
#include "support/scratch_dir.h"
#include "support/stream_script.h"
#include "view/cztscrbuf.h"

namespace {

constexpr int HistoryEntries = Screen::History;
constexpr int AllLines = Screen::History + Screen::BufferRows;
constexpr int SplitSizes = 7;

// The terminal as the program wires it, with a channel that records replies,
// in a scratch directory of its own: the emulator makes SCRLINES.SRC in the
// current directory, and a stream that captures line slots writes to it.
class StreamRig {
public:
    StreamRig() {
        Screen = new CZtTScrBuf(&Controller, &Window, 0);
        Controller.AdoptView(Screen);
        Controller.CreateEmulator(&Error, Screen, nullptr, 1);
        Channel = new RecordingChannel();
        Controller.AdoptChannel(Channel);
        if (CZtTEmu* emulator = Controller.GetEmulator()) emulator->SetChannel(Channel);
    }

    void Push(const std::string& bytes, int block) {
        CZtTEmu* emulator = Controller.GetEmulator();
        if (!emulator) return;
        for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(block)) {
            size_t n = std::min(bytes.size() - at, static_cast<size_t>(block));
            emulator->OnReceive(bytes.data() + at, static_cast<int>(n));
        }
    }

    ScratchDir Dir;      // made before the emulator, removed after it
    QuietWindow Window;  // outlives the controller, which destroys the buffer
    CZtTCtl Controller;
    CZtTScrBuf* Screen = nullptr;
    RecordingChannel* Channel = nullptr;
    int Error = 0;
};

std::string LineText(const unsigned* cells) {
    if (!cells) return "<no line>";
    std::string text;
    for (int col = 0; col < Screen::Cols; ++col) {
        unsigned ch = cells[col] & Cell::CharMask;
        text.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char two[4];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, out.empty() ? "%02x" : " %02x", b);
        out += two;
    }
    return out;
}

std::string Word(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", value);
    return text;
}

// Everything a stream can change that a split could get wrong.
struct Snapshot {
    std::vector<unsigned> Lines;  // all 98 lines of the store, 80 cells each
    int Row = 0, Col = 0, Wrap = 0, Depth = 0;
    std::string Host;

    explicit Snapshot(StreamRig& rig) {
        for (int entry = 0; entry < AllLines; ++entry) {
            const unsigned* cells = rig.Screen->LineAt(entry);
            for (int col = 0; col < Screen::Cols; ++col) Lines.push_back(cells ? cells[col] : 0xDEADu);
        }
        Row = rig.Screen->GetCursorRow();
        Col = rig.Screen->GetCursorCol();
        Wrap = rig.Screen->IsWrapPending();
        Depth = rig.Screen->GetScrollDepth();
        Host = rig.Channel->Sent;
    }

    // "" when equal, else the first difference.
    std::string Diff(const Snapshot& other) const {
        for (size_t i = 0; i < Lines.size(); ++i) {
            if (Lines[i] == other.Lines[i]) continue;
            int entry = static_cast<int>(i) / Screen::Cols, col = static_cast<int>(i) % Screen::Cols;
            std::string where = entry < HistoryEntries ? "history " + std::to_string(entry)
                                                       : "row " + std::to_string(entry - HistoryEntries);
            return where + " col " + std::to_string(col) + ": " + Word(other.Lines[i]) + " instead of " +
                   Word(Lines[i]);
        }
        if (Row != other.Row || Col != other.Col || Wrap != other.Wrap)
            return "cursor " + std::to_string(other.Row) + "," + std::to_string(other.Col) + " wrap " +
                   std::to_string(other.Wrap) + " instead of " + std::to_string(Row) + "," +
                   std::to_string(Col) + " wrap " + std::to_string(Wrap);
        if (Depth != other.Depth) return "scroll depth " + std::to_string(other.Depth);
        if (Host != other.Host) return "host bytes [" + Hex(other.Host) + "] instead of [" + Hex(Host) + "]";
        return "";
    }
};

// Checks one expectation against the rig; a failure is reported at the
// script's own file and line.
void Check(const StreamStep& step, StreamRig& rig, const std::string& path) {
    using K = StreamStep::Kind;
    const int line = step.Line;
    switch (step.What) {
        case K::Row:
            if (LineText(rig.Screen->LineAt(HistoryEntries + step.A)) != step.Bytes)
                ADD_FAILURE_AT(path.c_str(), line)
                    << "row " << step.A << " is \"" << LineText(rig.Screen->LineAt(HistoryEntries + step.A))
                    << "\", expected \"" << step.Bytes << "\"";
            break;
        case K::History:
            if (LineText(rig.Screen->LineAt(step.A)) != step.Bytes)
                ADD_FAILURE_AT(path.c_str(), line)
                    << "history line " << step.A << " is \"" << LineText(rig.Screen->LineAt(step.A))
                    << "\", expected \"" << step.Bytes << "\"";
            break;
        case K::Cursor: {
            int row = rig.Screen->GetCursorRow(), col = rig.Screen->GetCursorCol();
            if (row != step.A || col != step.B)
                ADD_FAILURE_AT(path.c_str(), line)
                    << "cursor is " << row << "," << col << ", expected " << step.A << "," << step.B;
            break;
        }
        case K::Host:
            if (rig.Channel->Sent != step.Bytes)
                ADD_FAILURE_AT(path.c_str(), line)
                    << "host got [" << Hex(rig.Channel->Sent) << "], expected [" << Hex(step.Bytes) << "]";
            break;
        case K::Cell:
        case K::Attr: {
            unsigned word = rig.Screen->GetCellAt(step.A, step.B);
            if (step.What == K::Attr) word &= Cell::AttrMask;
            if (word != step.Value)
                ADD_FAILURE_AT(path.c_str(), line)
                    << (step.What == K::Cell ? "cell " : "attr ") << step.A << "," << step.B << " is "
                    << Word(word) << ", expected " << Word(step.Value);
            break;
        }
        case K::Beeps:
            if (rig.Window.Beeps != step.A)
                ADD_FAILURE_AT(path.c_str(), line) << rig.Window.Beeps << " beeps, expected " << step.A;
            break;
        case K::Lock:
            if (rig.Screen->GetTypingLock() != step.A)
                ADD_FAILURE_AT(path.c_str(), line)
                    << "typing lock " << rig.Screen->GetTypingLock() << ", expected " << step.A;
            break;
        default:
            break;
    }
}

bool IsExpectation(StreamStep::Kind kind) {
    using K = StreamStep::Kind;
    return kind != K::Push && kind != K::Block && kind != K::Local && kind != K::Split;
}

// Runs the script. splitSize 0 keeps its own block sizes and checks its
// expectations; otherwise every push goes in blocks of splitSize bytes. The
// screens at each expectation and at the end go to *snapshots, with the lines
// they were taken at.
void RunScript(const StreamScript& script, const std::string& path, int splitSize,
               std::vector<Snapshot>* snapshots, std::vector<int>* lines) {
    StreamRig rig;
    ASSERT_EQ(rig.Error, 0) << "the emulator could not be created";
    int block = 500;
    for (const StreamStep& step : script.Steps) {
        switch (step.What) {
            case StreamStep::Kind::Push:
                rig.Push(step.Bytes, splitSize ? splitSize : block);
                break;
            case StreamStep::Kind::Block:
                block = step.A;
                break;
            case StreamStep::Kind::Local:
                rig.Controller.SetLocalMode(step.A);
                break;
            case StreamStep::Kind::Split:
                break;
            default:
                if (!splitSize) Check(step, rig, path);
                break;
        }
        if (IsExpectation(step.What)) {
            snapshots->emplace_back(rig);
            lines->push_back(step.Line);
        }
    }
    snapshots->emplace_back(rig);
    lines->push_back(0);
}

std::vector<std::string> StreamFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DAVOREDE_STREAMS_DIR, ec)) {
        if (entry.path().extension() == ".stream") files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class StreamTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StreamTest, ScreensAsExpectedAndAlikeHoweverSplit) {
    const std::string path = std::string(DAVOREDE_STREAMS_DIR) + "/" + GetParam();
    std::string text, error;
    ASSERT_TRUE(ReadWholeFile(path, &text)) << "cannot read " << path;
    StreamScript script;
    ASSERT_TRUE(ParseStreamScript(text, &script, &error)) << path << ": " << error;

    std::vector<Snapshot> expected;
    std::vector<int> lines;
    RunScript(script, path, 0, &expected, &lines);
    if (!script.SplitCheck) return;
    for (int split = 1; split <= SplitSizes; ++split) {
        std::vector<Snapshot> got;
        std::vector<int> unused;
        RunScript(script, path, split, &got, &unused);
        for (size_t i = 0; i < expected.size() && i < got.size(); ++i) {
            std::string diff = expected[i].Diff(got[i]);
            if (diff.empty()) continue;
            if (lines[i])
                ADD_FAILURE_AT(path.c_str(), lines[i]) << "pushed in blocks of " << split << ": " << diff;
            else
                ADD_FAILURE() << path << " at the end, pushed in blocks of " << split << ": " << diff;
            break;
        }
    }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.rfind('.'));
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamTest, ::testing::ValuesIn(StreamFiles()), TestName);

// A wrong streams directory would otherwise pass by running nothing.
TEST(StreamFiles, DirectoryHoldsStreams) {
    EXPECT_FALSE(StreamFiles().empty()) << DAVOREDE_STREAMS_DIR;
}

}  // namespace
