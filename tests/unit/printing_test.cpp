// Local printing through the real emulator, screen buffer and controller with
// the headless terminal's printer (each document a file): transparent
// printing, spooled printing, their names and failures, and jobs the printer
// refuses; and the raw printer's blocks and order on a printer that records
// its job calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "control/czttctl.h"
#include "emulation/cztew50.h"
#include "printing/cztfileptr.h"
#include "printing/czttrawptr.h"
#include "printing/spool_name.h"
#include "support/quiet_window.h"
#include "support/recording_channel.h"
#include "support/scratch_dir.h"
#include "view/cztscrbuf.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<no file " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RowText(CZtTScrBuf* screen, int row) {
    std::string text;
    for (int col = 0; col < Screen::Cols; ++col) {
        const unsigned ch = screen->GetCellAt(row, col) & Cell::CharMask;
        text.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

constexpr const char* NoPrinterMessage = "Printer Error: Cannot open printer.";

// The terminal as the headless tool wires it, in a scratch directory (the
// spool files are written to the current directory), its printer's documents
// in the folder "printed" there, or no printer at all.
class Printing : public ::testing::Test {
protected:
    void Build(bool withPrinter, const char* printerDir = "printed") {
        if (withPrinter) {
            fs::create_directory("printed");
            Printer = new CZtTFilePtr(printerDir);
            Controller.AdoptPrinter(Printer);
        }
        Screen = new CZtTScrBuf(&Controller, &Window, 0);
        Controller.AdoptView(Screen);
        int error = 0;
        Controller.CreateEmulator(&error, Screen, nullptr, 1);
        ASSERT_EQ(error, 0);
        Emulator = static_cast<CZtTEw50*>(Controller.GetEmulator());
        Channel = new RecordingChannel();
        Controller.AdoptChannel(Channel);
        Emulator->SetChannel(Channel);
    }
    // The bytes as one block, or one block per byte.
    void Push(const std::string& bytes, bool byteByByte = false) {
        if (!byteByByte) {
            Emulator->OnReceive(bytes.data(), static_cast<int>(bytes.size()));
            return;
        }
        for (char c : bytes) Emulator->OnReceive(&c, 1);
    }
    std::string Document(int n) {
        return ReadFile(fs::path("printed") / ("print-" + std::to_string(n) + ".bin"));
    }
    int Documents() { return Printer ? Printer->GetDocumentCount() : 0; }

    ScratchDir Dir;
    QuietWindow Window;
    CZtTCtl Controller;
    CZtTFilePtr* Printer = nullptr;  // owned by the controller
    CZtTScrBuf* Screen = nullptr;
    CZtTEw50* Emulator = nullptr;
    RecordingChannel* Channel = nullptr;
};

TEST_F(Printing, TransparentPrintingSendsBytesUntilASpaceAndTheDocumentEndsAtDc4) {
    Build(true);
    Push(
        "\x12"
        "ABC XYZ");
    EXPECT_EQ(RowText(Screen, 0), "XYZ");
    EXPECT_EQ(Documents(), 0) << "the document stays open until DC4";
    EXPECT_TRUE(Emulator->IsGround());
    Push("\x14");
    ASSERT_EQ(Documents(), 1);
    EXPECT_EQ(Document(1), "\r\nABC");
    EXPECT_EQ(Window.Messages, 0);
}

TEST_F(Printing, TransparentPrintingByteByByteAndCanLikeDc2) {
    Build(true);
    Push(
        "\x18"
        "ABC XYZ\x14",
        true);
    EXPECT_EQ(RowText(Screen, 0), "XYZ");
    ASSERT_EQ(Documents(), 1);
    EXPECT_EQ(Document(1), "\r\nABC");
}

// Control characters, ESC, SUB and DC4 are data while the state lasts; the
// next DC2 ends the open document first.
TEST_F(Printing, TransparentPrintingTakesControlBytesAndTheNextDc2EndsTheDocument) {
    Build(true);
    Push(std::string("\x12\x1b=\x14\r\n\x1a\x00\x7f\xff ", 11) +
         "a\x12"
         "bc d");
    EXPECT_EQ(RowText(Screen, 0), "ad");
    ASSERT_EQ(Documents(), 1);
    EXPECT_EQ(Document(1), std::string("\r\n\x1b=\x14\r\n\x1a\x00\x7f\xff", 11));
    EXPECT_TRUE(Printer->IsDocStarted());
}

// The printer's end prints a document still open; one abandoned leaves no file.
TEST(FilePrinter, ItsEndPrintsTheOpenDocument) {
    ScratchDir dir;
    {
        CZtTFilePtr printer(".");
        ASSERT_EQ(printer.StartPrint(), 1);
        printer.Write("bc", 2);
    }
    EXPECT_EQ(ReadFile("print-1.bin"), "\r\nbc");
    EXPECT_FALSE(fs::exists(".print-0.part"));
}

TEST_F(Printing, WithoutAPrinterDc2SaysSoAndTheBytesAreShown) {
    Build(false);
    Push(
        "\x12"
        "ABC XYZ\x14");
    EXPECT_EQ(Window.Messages, 1);
    EXPECT_EQ(Window.LastMessage, NoPrinterMessage);
    EXPECT_EQ(RowText(Screen, 0), "ABC XYZ");
    EXPECT_TRUE(Emulator->IsGround());
}

TEST_F(Printing, APrinterThatDoesNotOpenFailsAsNoPrinter) {
    Build(true, "printed/missing");
    Push(
        "\x12"
        "ABC");
    EXPECT_EQ(Window.LastMessage, NoPrinterMessage);
    EXPECT_EQ(RowText(Screen, 0), "ABC");
    EXPECT_TRUE(fs::is_empty("printed"));
}

TEST_F(Printing, TheFirstSpoolJobWritesZtprint1AndPrintsIt) {
    Build(true);
    Push(
        "\x1b$hello\x1a"
        "after");
    EXPECT_EQ(ReadFile("ZTPRINT.1"), "hello");
    ASSERT_EQ(Documents(), 1);
    EXPECT_EQ(Document(1), "hello");
    EXPECT_EQ(RowText(Screen, 0), "after") << "SUB ends the job: it does not clear the screen";
    EXPECT_TRUE(Emulator->IsGround());
}

TEST_F(Printing, SpoolJobsKeepEscCrLfAndNulBytesUnchanged) {
    Build(true);
    const std::string job(
        "\x1b=!!\r\n\x00\x12\x14\x1b"
        "F$\xff",
        13);
    Push("\033F$" + job + "\x1a", true);
    EXPECT_EQ(ReadFile("ZTPRINT.1"), job);
    ASSERT_EQ(Documents(), 1);
    EXPECT_EQ(Document(1), job);
    EXPECT_EQ(RowText(Screen, 0), "");
}

TEST_F(Printing, SpoolNamesRunOneToTenThenZeroAndRoundAgain) {
    Build(true);
    const struct {
        int Job;
        const char* Name;
    } cases[] = {{1, "ZTPRINT.1"},  {9, "ZTPRINT.9"},  {10, "ZTPRINT.10"}, {11, "ZTPRINT.0"},
                 {12, "ZTPRINT.1"}, {22, "ZTPRINT.0"}, {23, "ZTPRINT.1"}};
    int job = 0;
    for (const auto& c : cases) {
        while (job < c.Job) {
            ++job;
            Push("\x1b$job " + std::to_string(job) + "\x1a");
        }
        EXPECT_STREQ(Emulator->GetSpoolName(), c.Name) << "job " << c.Job;
        EXPECT_EQ(ReadFile(c.Name), "job " + std::to_string(c.Job));
        EXPECT_EQ(Document(c.Job), "job " + std::to_string(c.Job));
    }
    EXPECT_EQ(Documents(), 23);
    char name[SpoolNameSize];
    MakeSpoolName(99, name);
    EXPECT_STREQ(name, "ZTPRINT.0");
    EXPECT_EQ(NextSpoolCounter(10), 0);
}

TEST_F(Printing, A4096ByteSpoolFileIsPrintedWhole) {
    Build(true);
    std::string job;
    for (int i = 0; i < 4096; ++i) job.push_back(static_cast<char>(i % 251 == 0x1A ? 0x1B : i % 251));
    Push("\x1b$" + job + "\x1a");
    ASSERT_EQ(Documents(), 1);
    EXPECT_EQ(Document(1), job);
}

// A spool file that cannot be created: the job's bytes are dropped up to SUB,
// nothing prints, and the bytes after SUB are shown.
TEST_F(Printing, ASpoolFileThatCannotBeCreatedDropsTheJob) {
    Build(true);
    fs::create_directory("ZTPRINT.1");
    Push(
        "\x1b$lost\x12\x1a"
        "shown");
    EXPECT_EQ(Documents(), 0);
    EXPECT_EQ(Window.Messages, 0);
    EXPECT_EQ(RowText(Screen, 0), "shown");
    Push("\x1b$next\x1a");
    EXPECT_EQ(ReadFile("ZTPRINT.2"), "next");
    EXPECT_EQ(Document(1), "next");
}

// A job of 16 MiB prints whole; one byte more drops the job and its file, and
// that byte and the rest are shown.
TEST_F(Printing, ASpoolJobPast16MiBIsDroppedWithItsFile) {
    Build(true);
    const std::string job(16 << 20, 'j');
    Push("\x1b$" + job + "\x1a");
    ASSERT_EQ(Documents(), 1);
    EXPECT_EQ(Document(1).size(), job.size());
    Push("\x1b$" + job + "shown");
    EXPECT_FALSE(fs::exists("ZTPRINT.2"));
    EXPECT_TRUE(Emulator->IsGround());
    EXPECT_EQ(RowText(Screen, 0), "shown");
    Push("\x1a");
    EXPECT_EQ(Documents(), 1);
}

// Without a printer the spool file is still written; nothing is said.
TEST_F(Printing, WithoutAPrinterASpoolJobStaysOnDisk) {
    Build(false);
    Push("\x1b$kept\x1a");
    EXPECT_EQ(ReadFile("ZTPRINT.1"), "kept");
    EXPECT_EQ(Window.Messages, 0);
}

constexpr const char* RefusedMessage = "Printer Error: The printer refused the print job.";
constexpr const char* NotPrintedMessage = "Printer Error: The print job could not be printed.";

// The printer refuses the job when it is handed over (the file printer cannot
// number it: print-1.bin is a folder that is not empty): a transparent
// document and a spool job each say so once, and the refused spool job's
// file is removed.
TEST_F(Printing, AJobThePrinterRefusesIsReportedAndItsSpoolFileRemoved) {
    Build(true);
    fs::create_directories("printed/print-1.bin/taken");
    Push(
        "\x12"
        "ABC XYZ\x14");
    EXPECT_EQ(Window.Messages, 1);
    EXPECT_EQ(Window.LastMessage, RefusedMessage);
    EXPECT_EQ(RowText(Screen, 0), "XYZ");

    Push(
        "\x1b$job\x1a"
        "after");
    EXPECT_EQ(Window.Messages, 2);
    EXPECT_EQ(Window.LastMessage, NotPrintedMessage);
    EXPECT_FALSE(fs::exists("ZTPRINT.1"));
    EXPECT_EQ(Documents(), 0);
    EXPECT_EQ(RowText(Screen, 0), "XYZafter");
}

// A spool job whose printer cannot be opened is reported the same way.
TEST_F(Printing, ASpoolJobWhosePrinterDoesNotOpenIsReported) {
    Build(true, "printed/missing");
    Push("\x1b$job\x1a");
    EXPECT_EQ(Window.LastMessage, NotPrintedMessage);
    EXPECT_FALSE(fs::exists("ZTPRINT.1"));
}

// --- The raw printer's job calls ---

class RecordingPrinter : public CZtTRawPtr {
public:
    ~RecordingPrinter() override { EndPrint(); }
    std::vector<std::string> Calls;
    int FailOpen = 0;
    int FailWriteAt = -1;  // the write (counted from 0) that fails
    int FailEnd = 0;       // the spooler refuses the job at its end
    int Writes = 0;

protected:
    int OpenJob(Document doc) override {
        Calls.push_back("open " + std::to_string(doc));
        return FailOpen ? 0 : 1;
    }
    int WriteJob(Document doc, const char*, int length) override {
        Calls.push_back("write " + std::to_string(doc) + " " + std::to_string(length));
        return Writes++ == FailWriteAt ? 0 : 1;
    }
    int EndJob(Document doc) override {
        Calls.push_back("end " + std::to_string(doc));
        return FailEnd ? 0 : 1;
    }
    void AbandonJob(Document doc) override { Calls.push_back("abandon " + std::to_string(doc)); }
};

using Calls = std::vector<std::string>;

TEST(RawPrinter, TransparentDocumentOpensWithCrLfAndTakesAtMost2048BytesACall) {
    RecordingPrinter p;
    std::string big(2049, 'x');
    EXPECT_GT(p.Write("A", 1), 0);  // opens the document first
    EXPECT_EQ(p.Write(big.data(), 2048), 2048);
    EXPECT_EQ(p.Write(big.data(), 2049), 0);
    EXPECT_EQ(p.Write(big.data(), -1), 0);
    EXPECT_EQ(p.StartPrint(), 1);  // ends the open one first
    p.EndPrint();
    p.EndPrint();  // nothing open: nothing happens
    EXPECT_EQ(p.Calls, (Calls{"open 0", "write 0 2", "write 0 1", "write 0 2048", "end 0", "open 0",
                              "write 0 2", "end 0"}));
}

TEST(RawPrinter, ADocumentThatCannotStartLeavesNothingOpen) {
    RecordingPrinter p;
    p.FailOpen = 1;
    EXPECT_EQ(p.StartPrint(), 0);
    EXPECT_EQ(p.Write("A", 1), 0);
    p.FailOpen = 0;
    p.FailWriteAt = 0;  // the CR LF
    EXPECT_EQ(p.StartPrint(), 0);
    EXPECT_EQ(p.IsDocStarted(), 0);
    EXPECT_EQ(p.Calls, (Calls{"open 0", "open 0", "open 0", "write 0 2", "abandon 0"}));
}

TEST(RawPrinter, AFileIsSentInBlocksOf2048AndAnExactMultipleEndsWithAnEmptyBlock) {
    ScratchDir dir;
    const struct {
        int Size;
        Calls Expected;
    } cases[] = {
        {0, {"open 1", "write 1 0", "end 1"}},
        {5, {"open 1", "write 1 5", "end 1"}},
        {2049, {"open 1", "write 1 2048", "write 1 1", "end 1"}},
        {4096, {"open 1", "write 1 2048", "write 1 2048", "write 1 0", "end 1"}},
    };
    for (const auto& c : cases) {
        std::ofstream("job.bin", std::ios::binary) << std::string(static_cast<size_t>(c.Size), 'z');
        RecordingPrinter p;
        EXPECT_EQ(p.PrintFile("job.bin"), 1);
        EXPECT_EQ(p.Calls, c.Expected) << c.Size << " bytes";
    }
}

// A file job is independent of the open transparent document; one whose
// write fails is abandoned, a missing file opens no job.
TEST(RawPrinter, AFileJobBesideTheTransparentDocumentAndItsFailures) {
    ScratchDir dir;
    std::ofstream("job.bin", std::ios::binary) << std::string(3000, 'z');
    RecordingPrinter p;
    EXPECT_EQ(p.StartPrint(), 1);
    p.FailWriteAt = 2;  // the file's second block
    EXPECT_EQ(p.PrintFile("job.bin"), 0);
    EXPECT_EQ(p.PrintFile("missing.bin"), 0);
    EXPECT_EQ(p.IsDocStarted(), 1);
    p.EndPrint();
    EXPECT_EQ(p.Calls,
              (Calls{"open 0", "write 0 2", "open 1", "write 1 2048", "write 1 952", "abandon 1", "end 0"}));
}

// A write the printer refuses in a transparent document: the document is
// thrown away, the user is told once, and the state's later bytes are
// dropped until the space ends it; the next document starts afresh.
TEST(RawPrinter, ARefusedWriteThrowsTheTransparentDocumentAwayAndIsToldOnce) {
    ScratchDir dir;
    CZtTCtl controller;
    QuietWindow window;
    auto* screen = new CZtTScrBuf(&controller, &window, 0);
    controller.AdoptView(screen);
    auto* printer = new RecordingPrinter;
    controller.AdoptPrinter(printer);
    int error = 0;
    controller.CreateEmulator(&error, screen, nullptr, 1);
    printer->FailWriteAt = 2;  // after CR LF and "A"
    controller.GetEmulator()->OnReceive(
        "\x12"
        "ABCD X\x12"
        "E \x14",
        11);
    EXPECT_EQ(window.Messages, 1);
    EXPECT_EQ(window.LastMessage, RefusedMessage);
    EXPECT_EQ(RowText(screen, 0), "X");
    EXPECT_EQ(printer->Calls, (Calls{"open 0", "write 0 2", "write 0 1", "write 0 1", "abandon 0", "open 0",
                                     "write 0 2", "write 0 1", "end 0"}));
}

// A spool file the spooler refuses at the job's end prints nothing.
TEST(RawPrinter, AFileJobRefusedAtItsEndFails) {
    ScratchDir dir;
    std::ofstream("job.bin", std::ios::binary) << "z";
    RecordingPrinter p;
    p.FailEnd = 1;
    EXPECT_EQ(p.PrintFile("job.bin"), 0);
    EXPECT_EQ(p.Calls, (Calls{"open 1", "write 1 1", "end 1"}));
}

}  // namespace
