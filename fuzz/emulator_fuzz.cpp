// libFuzzer target: the Wyse 50 emulator over the real screen buffer, wired
// through the real controller, as the program wires it.
//
// Input format (a small command language, so that the fuzzer controls how the
// bytes are split into blocks and what else happens between them):
//
//   byte 0          options: bit 0 local mode (replies come back in as host
//                   bytes), bit 1 fast scroll, bit 2 byte-by-byte ground state
//                   (no text batching), bit 3 channel closed (replies beep),
//                   bit 4 window without focus, bit 5 window minimised,
//                   bit 6 the trace of received bytes on (to /dev/null),
//                   bit 7 the printer does not open (DC2 and CAN show their
//                   message and the bytes stay on the screen)
//   then commands:
//   0x00..0xDF      a block of op + 1 bytes (fewer at the end of the input),
//                   fed as one OnReceive
//   0xE0 lo hi      a block of lo + 256 * hi bytes, fed as one OnReceive
//   0xE1 lo hi      OnKey(lo + 256 * hi)
//   0xE2 b          local mode = b & 1
//   0xE3 b          fast scroll = b & 1
//   0xE4 b          text batching = b & 1
//   0xE5 b          scroll-back depth = b (the scroll bar; the buffer clamps)
//   0xE6 b          focus = b & 1, minimised = b & 2
//   0xE7 b          channel connected = b & 1
//   0xE8 n text     OnConnect with the n bytes of text as host name
//   0xE9 b          the trace of received bytes on (b & 1, to /dev/null) or off
//   0xEA b          the printer opens = b & 1
//   0xEB b          the exchange files of the host-driven services can be
//                   made = b & 1 (else their failure paths run)
//   0xEC b          the user's answer to the next requests to start a
//                   program: b % 3, deny, allow once or always allow (stored)
//   0xED b          the host profile: Unix (wy50) when b & 1, else the host
//                   applications' (ESC F is then the status-line write)
//   0xEE..0xFF      nothing (reserved)
//
// Every block is copied into a heap buffer of exactly its size that is freed
// right after OnReceive, so that a read past the block or a pointer kept into
// an earlier block is caught by AddressSanitizer.
//
// After every command the invariants are checked: the cursor within rows
// 0..25 and columns 0..80, the pending text 0..80 bytes, the scroll-back depth
// 0..72, and every cell of the 98 lines of the line store readable. The window
// checks the rows and columns it is given.
//
// The printer only counts the bytes it is given, so that transparent and
// spooled printing run on every input (a spool file is read back whole).
//
// The host-driven services start no program and write no file: the host
// effects the emulator is given run nothing, open /dev/null for every
// exchange file (or nothing, after command 0xEB 0) and read a fixed time; the
// window's serial port and input box do nothing either.
//
// A fresh terminal is built for every input in a scratch directory (the
// emulator reads and writes SCRLINES.SRC and the spool files in the current
// directory); the screen-line file
// is made again whenever an input changed it (see LineFileGuard), so that no
// input depends on the one before.
//
// The programs a host's requests start go through the window program's
// consent (StoredConsent over the settings in the scratch directory), whose
// prompt checks the request and answers as the input chose (at first: allow
// once). An input that stored a permission has the settings file made again
// after it, so that no input sees what an earlier one allowed.
//
// The file transfers: every file choice returns a small fixed file (0x01 and
// 0x02 among its 300 bytes), so that an upload runs its blocks; the settings
// (in the scratch directory) give server "f" an FTP account, so that a
// host's FTP request builds its script, whose client run (through the host
// effects) starts nothing and fails for some scripts, so that the failure
// message is made too.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "comms/czttcomm.h"
#include "control/czttctl.h"
#include "control/stored_consent.h"
#include "emulation/cztew50.h"
#include "emulation/host_consent.h"
#include "emulation/host_effects.h"
#include "printing/czttptr.h"
#include "printing/spool_name.h"
#include "settings/settings.h"
#include "view/cztnullwin.h"
#include "view/cztscrbuf.h"
#include "view/cztvw.h"
#include "view/cztvwwin.h"

namespace {

constexpr const char* UploadFileName = "upload.csv";

[[noreturn]] void Fail(const char* what, long a = 0, long b = 0, long c = 0, long d = 0) {
    std::fprintf(stderr, "emulator_fuzz: invariant broken: %s (%ld %ld %ld %ld)\n", what, a, b, c, d);
    std::fflush(stderr);
    std::abort();
}

void CheckText(const char* text, const char* what) {
    if (!text) Fail(what);
    // Reads up to the terminator: AddressSanitizer reports a text without one.
    volatile std::size_t n = std::strlen(text);
    (void)n;
}

// A window that draws nothing and checks what it is given: window rows
// 0..25 (26 buffer rows), columns 0..80.
class CheckingWindow : public CZtTNullWin {
public:
    void Invalidate(int top, int left, int bottom, int right) override {
        if (top < 0 || top >= bottom || bottom > Screen::BufferRows || left < 0 || left >= right ||
            right > Screen::Cols)
            Fail("Invalidate", top, left, bottom, right);
    }
    void ScrollRowsUp(int top, int bottom) override {
        if (top < 0 || top > bottom || bottom > Screen::BufferRows) Fail("ScrollRowsUp", top, bottom);
    }
    void ShiftCells(int row, int col, int count) override {
        if (row < 0 || row >= Screen::BufferRows || col < 0 || col > Screen::Cols || count < -Screen::Cols ||
            count > Screen::Cols)
            Fail("ShiftCells", row, col, count);
    }
    void PlaceCaret(int row, int col) override {
        if (row < 0 || row >= Screen::BufferRows || col < 0 || col > Screen::Cols)
            Fail("PlaceCaret", row, col);
    }
    void SetWindowTitle(const char* text) override { CheckText(text, "SetWindowTitle"); }
    int ShowMessageBox(const char* text, const char* caption, unsigned) override {
        CheckText(text, "ShowMessageBox text");
        CheckText(caption, "ShowMessageBox caption");
        return 1;  // OK
    }
    void AddRecentHost(const char* host) override { CheckText(host, "AddRecentHost"); }
    const char* BrowseFile(const char* pattern) override {
        CheckText(pattern, "BrowseFile");
        return UploadFileName;
    }
    void OpenInputBox(int, int, int, int, const char* text) override { CheckText(text, "OpenInputBox"); }
    void WritePoleDisplay(const char* text) override { CheckText(text, "WritePoleDisplay"); }
    void GetProductVersion(char* out) override {
        if (out) std::memcpy(out, kProductVersion, sizeof kProductVersion);
    }
};

// A channel that takes every send and drops it (or is closed, so that the
// controller beeps instead).
class DroppingChannel : public CZtTComm {
public:
    DroppingChannel() : CZtTComm(nullptr, nullptr, nullptr) {}
    int CheckError() override { return 0; }
    int Connect(const char*) override { return Connected = 1; }
    void Close() override { Connected = 0; }
    int IsConnected() override { return Connected; }
    int Receive(char*, int* len) override { return *len = 0, 1; }
    int Send(const char* buf, int len) override {
        if (len < 0 || (len > 0 && !buf)) Fail("Send", len);
        // Touch every byte: a reply built past its buffer shows here.
        volatile unsigned char sink = 0;
        for (int i = 0; i < len; ++i) sink = sink ^ static_cast<unsigned char>(buf[i]);
        (void)sink;
        return len;
    }
    void GetLocalAddress(char* buf, unsigned size) override {
        if (buf && size) std::snprintf(buf, size, "127.0.0.1");
    }
    int ConnectWithLogin(const char*, int, const char*) override { return Connected = 1; }

    int Connected = 1;
};

int RunNothing(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, unsigned short,
               int) {
    for (const char* piece : {p1, p2, p3, p4, p5}) CheckText(piece, "Run");
    return 1;
}
std::FILE* OpenSink(const char* name) {
    CheckText(name, "OpenTextFile");
    return std::fopen("/dev/null", "w");
}
std::FILE* OpenNothing(const char* name) {
    CheckText(name, "OpenTextFile");
    return nullptr;
}
void FixedNow(std::tm* out) {
    *out = std::tm{};
    out->tm_year = 126;
    out->tm_mday = 7;
    out->tm_hour = 9;
}
// The FTP client's run: the script is read whole, and a script of odd length
// reports a failure with an error line, so that the failure message is made.
int RunPipedNothing(const char* const* args, const char* input, int inputLength, const char* what,
                    int* exitCode, char* errorText, int errorSize) {
    for (int i = 0; args && args[i]; ++i) CheckText(args[i], "RunPiped");
    CheckText(what, "RunPiped");
    volatile unsigned char sink = 0;
    for (int i = 0; i < inputLength; ++i) sink = sink ^ static_cast<unsigned char>(input[i]);
    (void)sink;
    *exitCode = inputLength & 1;
    std::snprintf(errorText, static_cast<std::size_t>(errorSize), "%s", *exitCode ? "ftp: 550 no\r\n" : "");
    return 1;
}
const HostEffects Inert = {&RunNothing, &OpenSink, &FixedNow, &RunPipedNothing};

// The user's answer to the consent's questions, as the input chose it; Stored
// records that an answer stored a permission.
struct ConsentAnswers {
    int Answer = Consent::AllowOnce;
    bool Stored = false;
};

int AnswerRequest(void* context, const ConsentRequest& request) {
    CheckText(request.Host, "consent host");
    CheckText(request.Program, "consent program");
    CheckText(request.CommandLine, "consent line");
    CheckText(request.Detail, "consent detail");
    if (!Consent::ServiceKey(request.Service)) Fail("consent service", request.Service);
    auto* answers = static_cast<ConsentAnswers*>(context);
    if (answers->Answer == Consent::AllowAlways) answers->Stored = true;
    return answers->Answer;
}
const HostEffects InertNoFiles = {&RunNothing, &OpenNothing, &FixedNow, &RunPipedNothing};
// A printer that counts what it is sent and checks the blocks it is given.
class CountingPrinter : public CZtTPtr {
public:
    int StartPrint() override {
        EndPrint();
        Open = Opens;
        return Open;
    }
    int Write(const char* data, int length) override {
        if (!Open && !StartPrint()) return 0;
        if (length < 0 || length > 2048 || (length > 0 && !data)) Fail("Write", length);
        volatile unsigned char sink = 0;
        for (int i = 0; i < length; ++i) sink = sink ^ static_cast<unsigned char>(data[i]);
        (void)sink;
        Bytes += length;
        return length > 0 ? length : 1;
    }
    int EndPrint() override {
        Open = 0;
        return 1;
    }
    int PrintFile(const char* path) override {
        CheckText(path, "PrintFile");
        if (!Opens) return 0;
        std::FILE* f = std::fopen(path, "rb");
        if (!f) return 0;
        char block[2048];
        std::size_t n;
        while ((n = std::fread(block, 1, sizeof block, f)) > 0) Bytes += static_cast<long>(n);
        std::fclose(f);
        return 1;
    }

    int Opens = 1;
    int Open = 0;
    long Bytes = 0;
};

void CheckInvariants(CZtTScrBuf* screen, CZtTEw50* emulator) {
    const int row = screen->GetCursorRow();
    const int col = screen->GetCursorCol();
    if (row < 0 || row > Screen::SpareRow || col < 0 || col > Screen::Cols) Fail("cursor", row, col);
    const int pending = emulator->GetPendingCount();
    if (pending < 0 || pending > CZtTEw50::PendingSize) Fail("pending count", pending);
    const int depth = screen->GetScrollDepth();
    if (depth < 0 || depth > Screen::History) Fail("scroll depth", depth);
    const int caretRow = screen->GetCaretRow();
    const int caretCol = screen->GetCaretCol();
    if (caretRow < 0 || caretRow >= Screen::BufferRows || caretCol < 0 || caretCol > Screen::Cols)
        Fail("caret", caretRow, caretCol);
    unsigned sum = 0;
    for (int entry = 0; entry < Screen::History + Screen::BufferRows; ++entry) {
        const unsigned* line = screen->LineAt(entry);
        if (!line) Fail("LineAt null", entry);
        for (int c = 0; c < Screen::Cols; ++c) sum += line[c];
    }
    volatile unsigned sink = sum;
    (void)sink;
}

// The terminal as the program wires it: the controller owns the buffer, the
// emulator and the channel; the window outlives the controller.
struct Terminal {
    CheckingWindow Window;
    CZtTCtl Controller;
    CZtTScrBuf* Screen = nullptr;
    CZtTEw50* Emulator = nullptr;
    DroppingChannel* Channel = nullptr;
    CountingPrinter* Printer = nullptr;
    ConsentAnswers Answers;
    StoredConsent Asker{&AnswerRequest, &Answers};

    Terminal() {
        Screen = new CZtTScrBuf(&Controller, &Window, 0);
        Controller.AdoptView(Screen);
        Printer = new CountingPrinter();
        Controller.AdoptPrinter(Printer);
        int error = 0;
        Controller.CreateEmulator(&error, Screen, nullptr, 1);
        if (error || !Controller.GetEmulator()) Fail("CreateEmulator", error);
        Emulator = static_cast<CZtTEw50*>(Controller.GetEmulator());
        Emulator->SetHostEffects(&Inert);
        Controller.SetHostConsent(&Asker);
        Channel = new DroppingChannel();
        Controller.AdoptChannel(Channel);
        Emulator->SetChannel(Channel);
    }

    void Feed(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return;
        // Exactly the block, on the heap: nothing may be read past it or kept.
        char* block = new char[size];
        std::memcpy(block, data, size);
        Emulator->OnReceive(block, static_cast<int>(size));
        delete[] block;
    }
};

std::string ScratchDir;

// The settings of every input: server "f" has an FTP user; nothing is allowed.
void WriteSettingsFile() {
    if (std::FILE* ini = std::fopen("RIZIZU.INI", "wb")) {
        std::fputs("[f]\r\nUser=u\r\nPassword=uw\r\n", ini);
        std::fclose(ini);
    }
}

// The trace takes a path; its bytes are not wanted, its effect on receiving is.
constexpr const char* TraceSink = "/dev/null";

// SCRLINES.SRC as the first construction made it. Building the emulator is
// most of a run's time, and writing the file anew for every input would add a
// third to it; so the file is kept, and removed (to be made again by the next
// construction) only when an input changed it, so that no input sees what an
// earlier one left there.
struct LineFileState {
    bool Known = false;
    struct stat Made = {};
};
LineFileState LineFile;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

struct LineFileGuard {
    LineFileGuard() {
        if (!LineFile.Known) std::remove(CZtTEw50::LineFileName);
    }
    // Runs after the terminal is gone (declared before it).
    ~LineFileGuard() {
        struct stat now = {};
        if (stat(CZtTEw50::LineFileName, &now) != 0) {
            LineFile.Known = false;
        } else if (!LineFile.Known) {
            LineFile.Made = now;
            LineFile.Known = true;
        } else if (!SameFile(now, LineFile.Made)) {
            LineFile.Known = false;
        }
    }
};

void RemoveScratch() {
    if (ScratchDir.empty()) return;
    // Only what the emulator writes there.
    if (chdir(ScratchDir.c_str()) == 0) {
        std::remove(CZtTEw50::LineFileName);
        std::remove(UploadFileName);
        std::remove("RIZIZU.INI");
        std::remove("SCRFTP");
        for (int n = 0; n <= 10; ++n) {
            char name[SpoolNameSize];
            MakeSpoolName(n, name);
            std::remove(name);
        }
    }
    if (chdir("/") == 0) rmdir(ScratchDir.c_str());
}

// Paths among the arguments are read by libFuzzer after this function has
// changed the directory: relative ones are made absolute first.
void AbsolutePaths(int* argc, char*** argv, const std::string& cwd) {
    static const char* const pathFlags[] = {
        "-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file=", "-features_dir="};
    static std::vector<std::string> kept;
    kept.reserve(static_cast<std::size_t>(*argc));
    for (int i = 1; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        std::string prefix;
        if (arg.empty()) continue;
        if (arg[0] == '-') {
            for (const char* flag : pathFlags) {
                if (arg.rfind(flag, 0) == 0) prefix = flag;
            }
            if (prefix.empty()) continue;
        }
        std::string path = arg.substr(prefix.size());
        if (path.empty() || path[0] == '/') continue;
        kept.push_back(prefix + cwd + "/" + path);
        (*argv)[i] = kept.back().data();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) Fail("getcwd");
    AbsolutePaths(argc, argv, cwd);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/davorede-fuzz.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (!mkdtemp(name.data())) Fail("mkdtemp");
    ScratchDir = name.data();
    if (chdir(ScratchDir.c_str()) != 0) Fail("chdir");
    std::atexit(RemoveScratch);
    if (std::FILE* upload = std::fopen(UploadFileName, "wb")) {
        for (int i = 0; i < 300; ++i) std::fputc(i % 7, upload);
        std::fclose(upload);
    }
    WriteSettingsFile();
    SetSettingsDirectory(ScratchDir.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    LineFileGuard guard;
    Terminal t;
    const std::uint8_t options = data[0];
    t.Controller.SetLocalMode(options & 0x01);
    t.Screen->SetFastScroll(options & 0x02 ? 1 : 0);
    t.Emulator->SetTextBatching(options & 0x04 ? 0 : 1);
    t.Channel->Connected = options & 0x08 ? 0 : 1;
    t.Screen->SetWindowFocus(options & 0x10 ? 0 : 1);
    t.Screen->SetWindowMinimised(options & 0x20 ? 1 : 0);
    if (options & 0x40) t.Screen->StartTrace(TraceSink);
    t.Printer->Opens = options & 0x80 ? 0 : 1;
    CheckInvariants(t.Screen, t.Emulator);

    std::size_t i = 1;
    auto take = [&](std::size_t n) {  // up to n bytes from the input
        const std::size_t left = size - i;
        return n < left ? n : left;
    };
    auto byte = [&]() -> unsigned { return i < size ? data[i++] : 0u; };
    while (i < size) {
        const unsigned op = data[i++];
        if (op <= 0xDF) {
            const std::size_t n = take(op + 1);
            t.Feed(data + i, n);
            i += n;
        } else if (op == 0xE0) {
            const unsigned lo = byte();
            const std::size_t n = take(lo | byte() << 8);
            t.Feed(data + i, n);
            i += n;
        } else if (op == 0xE1) {
            const unsigned lo = byte();
            t.Emulator->OnKey(lo | byte() << 8);
        } else if (op == 0xE2) {
            t.Controller.SetLocalMode(byte() & 1);
        } else if (op == 0xE3) {
            t.Screen->SetFastScroll(byte() & 1);
        } else if (op == 0xE4) {
            t.Emulator->SetTextBatching(byte() & 1);
        } else if (op == 0xE5) {
            t.Screen->SetScrollDepth(static_cast<int>(byte()));
        } else if (op == 0xE6) {
            const unsigned b = byte();
            t.Screen->SetWindowFocus(b & 1);
            t.Screen->SetWindowMinimised(b & 2 ? 1 : 0);
        } else if (op == 0xE7) {
            t.Channel->Connected = byte() & 1;
        } else if (op == 0xE8) {
            const std::size_t n = take(byte());
            std::string host(reinterpret_cast<const char*>(data + i), n);
            i += n;
            t.Emulator->OnConnect(host.c_str());
        } else if (op == 0xE9) {
            if (byte() & 1)
                t.Screen->StartTrace(TraceSink);
            else
                t.Screen->StopTrace();
        } else if (op == 0xEA) {
            t.Printer->Opens = byte() & 1;
        } else if (op == 0xEB) {
            t.Emulator->SetHostEffects(byte() & 1 ? &Inert : &InertNoFiles);
        } else if (op == 0xEC) {
            t.Answers.Answer = static_cast<int>(byte() % 3);
        } else if (op == 0xED) {
            t.Emulator->SetProfile(byte() & 1 ? HostProfile::Unix : HostProfile::HostApplication);
        }
        CheckInvariants(t.Screen, t.Emulator);
    }
    if (t.Answers.Stored) WriteSettingsFile();
    return 0;
}
