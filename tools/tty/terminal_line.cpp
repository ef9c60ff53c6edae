#include "tty/terminal_line.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "comms/cztssh.h"

namespace {
constexpr unsigned char CtrlC = 0x03;
constexpr unsigned char CtrlD = 0x04;
constexpr unsigned char CtrlU = 0x15;
constexpr unsigned char Backspace = 0x08;
constexpr unsigned char Delete = 0x7F;

// The user's terminal, opened for one question and closed after it.
class Terminal {
public:
    Terminal() : Fd(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
    ~Terminal() {
        if (Fd >= 0) ::close(Fd);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    int Ok() const { return Fd >= 0; }
    int Write(const char* text, std::size_t length) const {
        while (length > 0) {
            const ssize_t n = ::write(Fd, text, length);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return 0;
            text += n;
            length -= static_cast<std::size_t>(n);
        }
        return 1;
    }
    int Write(const char* text) const { return Write(text, std::strlen(text)); }
    int Fd;
};

// The terminal's modes for one question: bytes one at a time, no echo, no
// signals from the keyboard (Ctrl+C comes as a byte and cancels, so the modes
// are always put back here); the old modes back on destruction.
class QuestionModes {
public:
    explicit QuestionModes(int fd) : Fd(fd) {
        if (::tcgetattr(fd, &Saved) != 0) return;
        termios modes = Saved;
        modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | ISIG | IEXTEN));
        modes.c_iflag |= ICRNL;
        modes.c_cc[VMIN] = 1;
        modes.c_cc[VTIME] = 0;
        // What was typed before the question is not taken as its answer.
        Set = ::tcsetattr(fd, TCSAFLUSH, &modes) == 0;
    }
    ~QuestionModes() {
        if (Set) ::tcsetattr(Fd, TCSAFLUSH, &Saved);
    }
    QuestionModes(const QuestionModes&) = delete;
    QuestionModes& operator=(const QuestionModes&) = delete;
    int Ok() const { return Set; }

private:
    int Fd;
    termios Saved = {};
    int Set = 0;
};
}  // namespace

int SayOnTerminal(const char* text) {
    Terminal terminal;
    return terminal.Ok() && terminal.Write(text ? text : "");
}

int AskOnTerminal(const char* question, int echo, char* answer, int size,
                  const volatile std::sig_atomic_t* stop, int* interrupted) {
    if (!answer || size <= 0) return 0;
    answer[0] = 0;
    Terminal terminal;
    if (!terminal.Ok()) return 0;
    int answered = 0;
    {
        QuestionModes modes(terminal.Fd);
        if (!modes.Ok() || !terminal.Write(question)) return 0;
        int length = 0;
        for (;;) {
            if (stop && *stop) break;
            unsigned char c = 0;
            const ssize_t n = ::read(terminal.Fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (c == '\n' || c == '\r') {
                answered = 1;
                break;
            }
            if (c == CtrlC) {
                if (interrupted) *interrupted = 1;
                break;
            }
            if (c == CtrlD && length == 0) break;
            if (c == Backspace || c == Delete) {
                if (length > 0) {
                    answer[--length] = 0;
                    if (echo) terminal.Write("\b \b");
                }
            } else if (c == CtrlU) {
                if (echo)
                    for (; length > 0; --length) terminal.Write("\b \b");
                length = 0;
                WipeSecret(answer, size);
            } else if ((c >= 0x20 || c == '\t') && length < size - 1) {
                // UTF-8 bytes are taken as they come: the server reads bytes.
                answer[length++] = static_cast<char>(c);
                answer[length] = 0;
                if (echo) terminal.Write(reinterpret_cast<const char*>(&c), 1);
            }
        }
    }
    terminal.Write("\r\n");
    if (!answered) WipeSecret(answer, size);
    return answered;
}
