#include "tty/tty_session.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include "comms/cztphantom.h"
#include "comms/cztssh.h"
#include "comms/czttelnet.h"
#include "comms/socket_events.h"
#include "control/typed_chars.h"
#include "emulation/cztkeys.h"
#include "emulation/czttemu.h"
#include "platform/posix/socket_watch.h"
#include "tty/pty_channel.h"
#include "tty/tty_printer.h"
#include "view/colour_settings.h"
#include "view/cztscrbuf.h"

namespace {
// The type of emulator every front end asks for: the Wyse 50 emulator.
constexpr int Wyse50 = 1;
// Redrawing while the host keeps sending: at most once in this time.
constexpr auto DrawInterval = std::chrono::milliseconds(10);
// How long the loop sleeps when nothing happens; signals wake it sooner.
constexpr int IdleWaitMs = 200;
// The SSH channel's timer (its answer timeout, keepalives, and what the
// session holds beyond what one socket event delivers): this often.
constexpr auto SshTick = std::chrono::milliseconds(100);
constexpr int SshTickMs = 100;
// A page of scroll-back.
constexpr int ScrollPage = 24;

// The signal that asked davorede-tty to end (SIGTERM, SIGHUP), 0 for none.
volatile std::sig_atomic_t Stopped = 0;
extern "C" void OnStopSignal(int signal) {
    Stopped = signal;
}
// SIGCHLD only has to end the wait in poll.
extern "C" void OnChildSignal(int) {}

void CatchSignals() {
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    action.sa_handler = OnChildSignal;
    sigaction(SIGCHLD, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

// The socket events go to the channel, as the window procedure hands them on.
struct ChannelEvents : SocketEventSink {
    CZtTComm* Channel = nullptr;
    void OnSocketEvent(int closed) override {
        if (Channel) Channel->OnNetworkEvent(closed);
    }
    void OnSocketWritable() override {
        if (Channel) Channel->OnWritable();
    }
};
ChannelEvents Events;

bool Readable(int fd, int timeoutMs) {
    if (fd < 0) return false;
    pollfd entry = {fd, POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) > 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR));
}
}  // namespace

TtySession::TtySession(const TtyOptions& options)
    : Options(options), Consent(&Window), Answers(HostKeys.HasPath(), &Stopped) {}

TtySession::~TtySession() {
    SetSocketEventSink(nullptr);
    Events.Channel = nullptr;
}

int TtySession::Start() {
    Screen = new CZtTScrBuf(&Controller, &Window, ReadDefaultAttr());
    // The front end stands for a window the user works in: it has the focus.
    Screen->SetWindowFocus(1);
    Controller.AdoptView(Screen);
    if (Options.PrintCommand || Options.PrintFile) {
        Printer = new TtyPrinter(Options.PrintFile, Options.PrintCommand);
        Controller.AdoptPrinter(Printer);
    } else {
        Window.SetPrintingOff(1);
    }
    int error = 0;
    Controller.CreateEmulator(&error, Screen, nullptr, Wyse50);
    CZtTEmu* emulator = Controller.GetEmulator();
    if (error || !emulator) {
        std::fputs("davorede-tty: the terminal could not be created\n", stderr);
        return 0;
    }
    Controller.SetHostConsent(&Consent);

    if (Options.Program) {
        Pty = new PtyChannel(Screen, emulator);
        Controller.AdoptChannel(Pty);
        emulator->SetChannel(Pty);
        char why[200];
        if (!Pty->Start(Options.Program, why, sizeof why)) {
            std::fprintf(stderr, "davorede-tty: %s\n", why);
            return 0;
        }
        // A local program is a Unix program: the Unix profile unless -profile
        // says otherwise.
        HostConnection conn;
        conn.Profile = HostProfile::Unix;
        conn.BackspaceDel = ProfileBackspaceDel(conn.Profile);
        ApplyOverrides(Options.Startup.Overrides, &conn);
        Controller.UseConnection(conn);
        Screen->SetTitle(Options.Program[0]);
        return 1;
    }

    const char* host = Options.Startup.Host;
    HostConnection conn;
    ResolveConnection(host, Options.Startup.Overrides, &conn);
    if (conn.Method == ConnectMethod::Ssh) {
        // -i wins over the host's "KeyFile".
        std::snprintf(KeyFile, sizeof KeyFile, "%s", Options.KeyFile ? Options.KeyFile : conn.KeyFile);
        Ssh = new CZtSsh(&error, Screen, emulator, NewSshTransport(),
                         HostKeys.HasPath() ? &HostKeys : nullptr, &Answers);
        Ssh->SetKeyFile(KeyFile[0] ? KeyFile : nullptr);
        Socket = Ssh;
    } else if (conn.Method == ConnectMethod::Socket) {
        Socket = new CZtPhantom(&error, Screen, emulator);
    } else {
        Socket = new CZtTelnet(&error, Screen, emulator);
    }
    Controller.AdoptChannel(Socket, conn.Method);
    emulator->SetChannel(Socket);
    if (error) {
        std::fputs("davorede-tty: the network could not be used\n", stderr);
        return 0;
    }
    Events.Channel = Socket;
    SetSocketEventSink(&Events);
    if (!Controller.ConnectWith(host, conn)) {
        if (!Window.WasLastMessageSaid())
            std::fprintf(stderr, "davorede-tty: %s\n",
                         Window.GetLastMessage()[0] ? Window.GetLastMessage() : "cannot connect");
        return 0;
    }
    return Ssh ? WaitForShell(host) : 1;
}

int TtySession::WaitForShell(const char* host) {
    LastTick = Clock::now();
    while (!Stopped && Ssh->IsConnected() && Ssh->GetPhase() != CZtSsh::Phase::Open) {
        WaitSocketEvent(SshTickMs);
        if (Clock::now() - LastTick >= SshTick) {
            LastTick = Clock::now();
            Ssh->OnTimer();
        }
    }
    if (Ssh->GetPhase() == CZtSsh::Phase::Open) return 1;
    if (Stopped || Answers.WasInterrupted()) return 0;
    if (HostKeys.StaleHost()[0]) {
        // The channel has said the key changed; here is where the old one is.
        char lines[100];
        HostKeys.StaleLines(lines, sizeof lines);
        std::fprintf(stderr,
                     "davorede-tty: the key remembered for %s is %s of %s: remove it there to connect "
                     "(ssh-keygen -R '%s' -f %s does that)\n",
                     HostKeys.StaleHost(), lines, HostKeys.GetPath(), HostKeys.StaleHost(),
                     HostKeys.GetPath());
    } else if (Answers.WasCancelled()) {
        std::fprintf(stderr, "davorede-tty: cancelled: not connected to %s\n", host);
    } else if (!Window.WasLastMessageSaid()) {
        std::fprintf(stderr, "davorede-tty: the SSH login to %s did not succeed\n", host);
    }
    return 0;
}

// The curses screen is left for a question on the terminal's line and
// drawn whole again after it.
void TtySession::LeaveScreen() {
    if (!ScreenUp) return;
    endwin();
    std::fputs("\r\n", stdout);
    std::fflush(stdout);
}

void TtySession::BackToScreen() {
    if (!ScreenUp) return;
    clearok(curscr, TRUE);
    Window.MarkChanged();
    Draw();
}

int TtySession::Run() {
    CatchSignals();
    Window.SetSayAtOnce(1);
    const int started = Start();
    Window.SetSayAtOnce(0);
    // Ctrl+C at one of the login's questions: the status a shell gives for it.
    if (Answers.WasInterrupted()) return 128 + SIGINT;
    if (Stopped) return 128 + Stopped;
    if (!started) return 1;
    set_escdelay(25);
    if (!initscr()) {
        std::fputs("davorede-tty: cannot use this terminal (TERM)\n", stderr);
        return 1;
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    Painter.Start();
    TooSmall = LINES < Screen::Rows || COLS < Screen::Cols;
    Window.ClearNote();
    ScreenUp = 1;
    Answers.SetScreen(this);
    Draw();
    Loop();
    Answers.SetScreen(nullptr);
    ScreenUp = 0;
    endwin();
    // The host's close ("Connection lost") is said once the screen is given back.
    if (Socket && !Socket->IsConnected() && Window.GetLastMessage()[0])
        std::fprintf(stderr, "davorede-tty: %s\n", Window.GetLastMessage());
    // Ended by a signal, or by Ctrl+C at a reconnect's question: the status
    // a shell gives for it.
    if (Stopped) return 128 + Stopped;
    if (Answers.WasInterrupted()) return 128 + SIGINT;
    return Status;
}

int TtySession::HostFd() const {
    if (Pty) return Pty->Fd();
    return WatchedSocket();
}

int TtySession::HostWantsWrite() const {
    if (Pty) return Pty->HasQueued();
    return WatchedSocketWantsWrite();
}

int TtySession::HostHasMore() const {
    return Readable(HostFd(), 0);
}

void TtySession::ReadHost() {
    if (Pty) {
        if (!Pty->ReadAvailable()) {
            // Every process of the program's side has closed its terminal:
            // the program's status, when it has ended (waited for at most 2 s).
            for (int i = 0; i < 200 && Pty->PollExit() < 0; ++i) usleep(10000);
            Status = Pty->PollExit() >= 0 ? Pty->ExitStatus() : 0;
            Quit = 1;
        }
    } else {
        WaitSocketEvent(0);
    }
    if (Window.IsInputOpen() && Mode == Prompt::None) {
        Mode = Prompt::Input;
        InputLength = 0;
        InputText[0] = 0;
    }
}

void TtySession::Loop() {
    LastDraw = Clock::now();
    while (!Quit && !Stopped) {
        if (Pty && Pty->PollExit() >= 0) {
            // The program has ended: what it wrote last is shown, then its status.
            for (int i = 0; i < 4096 && HostHasMore() && Pty->ReadAvailable(); ++i) {
            }
            Status = Pty->ExitStatus();
            Draw();
            break;
        }
        if (Socket && !Socket->IsConnected()) {
            Draw();
            break;
        }
        int timeout = Ssh ? SshTickMs : IdleWaitMs;
        if (Pending) {
            const auto since = Clock::now() - LastDraw;
            timeout = since >= DrawInterval
                          ? 0
                          : static_cast<int>(
                                std::chrono::duration_cast<std::chrono::milliseconds>(DrawInterval - since)
                                    .count()) +
                                1;
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {HostFd(), POLLIN, 0}};
        if (HostWantsWrite()) fds[1].events |= POLLOUT;
        const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout);
        // A signal (the outer terminal resized, the program ended) ends the
        // wait early: ncurses has a KEY_RESIZE waiting after SIGWINCH.
        const int keysReady = ready > 0 && (fds[0].revents & POLLIN);
        if (ready < 0 || keysReady) {
            // Readable without a key, again and again: the input has ended.
            EmptyReads = HandleKeys() || !keysReady ? 0 : EmptyReads + 1;
        }
        if ((ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) || EmptyReads > 100) {
            // The user's terminal has gone: nothing can be shown or typed any more.
            Status = 128 + SIGHUP;
            Quit = 1;
            break;
        }
        if (ready > 0 && fds[1].fd >= 0 && (fds[1].revents & POLLOUT)) {
            if (Pty)
                Pty->Flush();
            else
                WaitSocketEvent(0);
        }
        if (ready > 0 && fds[1].fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            ReadHost();
            if (Window.TakeChanged()) Pending = 1;
            // At once when the host pauses; while it keeps sending, at most
            // once in DrawInterval.
            if (Pending && (!HostHasMore() || Clock::now() - LastDraw >= DrawInterval)) Draw();
        }
        if (Ssh && Clock::now() - LastTick >= SshTick) {
            LastTick = Clock::now();
            Ssh->OnTimer();
        }
        if (Printer) Printer->Reap();
        if (Window.TakeChanged()) Pending = 1;
        if (Pending && Clock::now() - LastDraw >= DrawInterval) Draw();
        if (ready == 0 && Pending) Draw();
    }
    if (Quit && Pty && Pty->PollExit() < 0) {
        Pty->Close();
        for (int i = 0; i < 100 && Pty->PollExit() < 0; ++i) usleep(10000);
        if (Pty->PollExit() >= 0) Status = Pty->ExitStatus();
    }
}

int TtySession::HandleKeys() {
    int keys = 0;
    for (; keys < 4096 && !Quit; ++keys) {
        wint_t value = 0;
        const int got = get_wch(&value);
        if (got == ERR) break;
        HandleKey(got == KEY_CODE_YES, static_cast<unsigned>(value));
    }
    Window.TakeChanged();
    Draw();
    return keys;
}

void TtySession::HandleKey(int isKeyCode, unsigned value) {
    if (isKeyCode && value == KEY_RESIZE) {
        TooSmall = LINES < Screen::Rows || COLS < Screen::Cols;
        clear();
        return;
    }
    switch (Mode) {
        case Prompt::Command:
            CommandKey(isKeyCode, value);
            return;
        case Prompt::Scroll:
            ScrollKey(isKeyCode, value);
            return;
        case Prompt::Input:
            InputKey(isKeyCode, value);
            return;
        case Prompt::None:
            break;
    }
    if (Window.GetNote()[0]) Window.ClearNote();
    const MappedKey key = MapKey(isKeyCode, value);
    if (key.Action == KeyAction::LocalCommand) {
        Mode = Prompt::Command;
        return;
    }
    TerminalKey(key);
}

void TtySession::TerminalKey(const MappedKey& key) {
    if (key.Action == KeyAction::None || key.Action == KeyAction::Resize) return;
    if (Screen->GetTypingLock()) {
        // The host has locked the keyboard.
        Screen->Beep();
        return;
    }
    CZtTEmu* emulator = Controller.GetEmulator();
    switch (key.Action) {
        case KeyAction::KeyCode:
            if (emulator) emulator->OnKey(key.Code);
            break;
        case KeyAction::Typed:
        case KeyAction::KeypadEnter: {
            char bytes[TypedBytesMax];
            const int n =
                TypedBytes(static_cast<unsigned char>(key.Code), 1, bytes, nullptr,
                           TypingRulesFor(Controller.GetConnection()), key.Action == KeyAction::KeypadEnter);
            Controller.SendToHost(bytes, n);
            break;
        }
        case KeyAction::Bytes:
            Controller.SendToHost(key.Bytes, static_cast<int>(std::strlen(key.Bytes)));
            break;
        default:
            break;
    }
}

void TtySession::CommandKey(int isKeyCode, unsigned value) {
    Mode = Prompt::None;
    if (isKeyCode) return;
    switch (value) {
        case 'q':
        case 'Q':
            Quit = 1;
            break;
        case 'b':
        case 'B':
            SendBreak();
            break;
        case 'l':
        case 'L':
            Controller.SetLocalMode(!Controller.IsLocalMode());
            Window.SetNote(Controller.IsLocalMode() ? "Local mode on: what is typed comes back to the screen"
                                                    : "Local mode off");
            break;
        case 's':
        case 'S':
            Mode = Prompt::Scroll;
            Screen->SetScrollDepth(Screen->GetScrollDepth() + ScrollPage);
            break;
        case ']':
            Controller.SendToHost("\x1D", 1);
            break;
        default:
            break;
    }
}

void TtySession::ScrollKey(int isKeyCode, unsigned value) {
    const int depth = Screen->GetScrollDepth();
    if (isKeyCode && value == KEY_PPAGE) {
        Screen->SetScrollDepth(depth + ScrollPage);
    } else if (isKeyCode && value == KEY_NPAGE) {
        Screen->SetScrollDepth(depth - ScrollPage);
    } else if (isKeyCode && value == KEY_UP) {
        Screen->SetScrollDepth(depth + 1);
    } else if (isKeyCode && value == KEY_DOWN) {
        Screen->SetScrollDepth(depth - 1);
    } else {
        Screen->SetScrollDepth(0);
        Mode = Prompt::None;
    }
    Window.MarkChanged();
}

void TtySession::InputKey(int isKeyCode, unsigned value) {
    if (isKeyCode ? value == KEY_ENTER : (value == '\r' || value == '\n')) {
        // What the window's box sends on Enter: the text and CR, in one send.
        InputText[InputLength] = '\r';
        Controller.SendToHost(InputText, InputLength + 1);
        InputText[InputLength] = 0;
    } else if (!isKeyCode && value == 0x1B) {
        // Esc: the box is cancelled, nothing is sent.
    } else {
        if (isKeyCode ? value == KEY_BACKSPACE : (value == 0x7F || value == 0x08)) {
            if (InputLength > 0) InputText[--InputLength] = 0;
        } else if (!isKeyCode && value >= 0x20 && value < 0x7F && InputLength < 255) {
            InputText[InputLength++] = static_cast<char>(value);
            InputText[InputLength] = 0;
        }
        return;
    }
    Window.CloseInput();
    Mode = Prompt::None;
}

void TtySession::SendBreak() {
    if (Pty) {
        Pty->SendBreak();
    } else if (CZtTEmu* emulator = Controller.GetEmulator()) {
        emulator->OnKey(Key::Break);  // as the window's Ctrl+Break
    }
}

const char* TtySession::BottomLine(char* out, int size) {
    switch (Mode) {
        case Prompt::Command:
            std::snprintf(out, static_cast<std::size_t>(size),
                          "davorede-tty: q quit  b break  l local mode (%s)  s scroll back  ] send ^]",
                          Controller.IsLocalMode() ? "on" : "off");
            return out;
        case Prompt::Scroll:
            std::snprintf(out, static_cast<std::size_t>(size),
                          "Scroll back %d of 72: Page Up, Page Down; any other key returns",
                          Screen->GetScrollDepth());
            return out;
        case Prompt::Input:
            std::snprintf(out, static_cast<std::size_t>(size), "%s: %s",
                          Window.GetInputPrompt()[0] ? Window.GetInputPrompt() : "Input", InputText);
            return out;
        case Prompt::None:
            break;
    }
    std::snprintf(out, static_cast<std::size_t>(size), "%s", Window.GetNote());
    return out;
}

void TtySession::Draw() {
    Window.TakeChanged();
    Pending = 0;
    LastDraw = Clock::now();
    if (TooSmall) {
        Painter.PaintTooSmall(LINES, COLS);
        refresh();
        return;
    }
    char bottom[TtyWindow::NoteSize + 300];
    BottomLine(bottom, sizeof bottom);
    Painter.Paint(*Screen, bottom);
    if (Mode == Prompt::Input) {
        const int col = static_cast<int>(std::strlen(bottom));
        curs_set(1);
        move(Screen::StatusRow, col < Screen::Cols ? col : Screen::Cols - 1);
    } else if (Mode != Prompt::None) {
        curs_set(0);
    } else {
        Painter.PlaceCursor(*Screen);
    }
    if (Window.TakeBeeps()) beep();
    refresh();
}
