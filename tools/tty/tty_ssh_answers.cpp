/*
 * Puts the SSH channel's questions to the user on the plain terminal line and turns what is typed
 * into a choice or a secret. Each question first leaves the curses screen, if one is set, and
 * cleans the text that came from outside before showing it. Both kinds of question fall back to
 * refusal: a failed read gives Cancel or 0. The interrupted and cancelled marks are never reset
 * here, so the caller can still tell after the login why it ended.
 */
#include "tty/tty_ssh_answers.h"

#include <cstdio>
#include <cstring>

#include "tty/terminal_line.h"
#include "tty/tty_window.h"

namespace {
// Asking again after an answer that is none of the choices: this many times.
constexpr int ChoiceTries = 3;

// Leaves the curses screen for the time of one question.
class AwayFromScreen {
public:
    // A null screen makes both switches do nothing, as during the first login, before curses has
    // started.
    explicit AwayFromScreen(TtyScreenSwitch* screen) : Screen(screen) {
        if (Screen) Screen->LeaveScreen();
    }
    ~AwayFromScreen() {
        if (Screen) Screen->BackToScreen();
    }
    AwayFromScreen(const AwayFromScreen&) = delete;
    AwayFromScreen& operator=(const AwayFromScreen&) = delete;

private:
    TtyScreenSwitch* Screen;
};

// The host key choice typed (cut of blanks): "1" remembers, "2" connects
// once, "3" or nothing cancels; -1 for anything else. Without a store, "1"
// is not offered and is -1 too.
int HostKeyChoice(const char* typed, int canStore) {
    while (*typed == ' ' || *typed == '\t') ++typed;
    std::size_t length = std::strlen(typed);
    while (length > 0 && (typed[length - 1] == ' ' || typed[length - 1] == '\t')) --length;
    if (length == 0) return HostKeyCancel;
    // After the cut " 1 " has length 1 and goes on to the switch, while "12" or "yes" is -1 and is
    // asked again.
    if (length != 1) return -1;
    switch (typed[0]) {
        case '1':
            return canStore ? HostKeyRemember : -1;
        case '2':
            return HostKeyOnce;
        case '3':
            return HostKeyCancel;
        default:
            return -1;
    }
}
}  // namespace

int TtySshAnswers::AskHostKey(const char* host, int port, const char* type, const char* fingerprint) {
    // Declared first so that its destructor brings the screen back on every return path.
    AwayFromScreen away(Screen);
    char name[300], keyType[80], print[160];
    PrintableText(host, name, sizeof name);
    PrintableText(type, keyType, sizeof keyType);
    PrintableText(fingerprint, print, sizeof print);
    char text[1200];
    // The three cleaned texts take at most 299, 79 and 159 characters, so they fit with the fixed
    // wording and the last choices are not cut off.
    std::snprintf(text, sizeof text,
                  "The host key of %s port %d is not known yet:\r\n"
                  "  %s %s\r\n"
                  "Check it with the host's administrator before you remember it.\r\n"
                  "%s"
                  "  2  Connect once\r\n"
                  "  3  Cancel\r\n",
                  name, port, keyType, print, CanStore ? "  1  Connect and remember this key\r\n" : "");
    SayOnTerminal(text);
    const char* question =
        CanStore ? "Choose 1, 2 or 3 (Enter: Cancel): " : "Choose 2 or 3 (Enter: Cancel): ";
    for (int i = 0; i < ChoiceTries; ++i) {
        char typed[32];
        int interrupted = 0;
        if (!AskOnTerminal(question, 1, typed, sizeof typed, Stop, &interrupted)) {
            // Ctrl+C sets both marks, since the break leads to Cancelled below; other failed reads
            // set only that one.
            Interrupted |= interrupted;
            break;
        }
        const int choice = HostKeyChoice(typed, CanStore);
        if (choice == HostKeyRemember || choice == HostKeyOnce) return choice;
        if (choice == HostKeyCancel) break;
    }
    // Reached by choosing Cancel, by a failed read and by a third invalid answer, so an unclear
    // reply never accepts a key.
    Cancelled = 1;
    return HostKeyCancel;
}

int TtySshAnswers::AskSecret(int, const char* prompt, int echo, char* answer, int size) {
    if (!answer || size <= 0) return 0;
    AwayFromScreen away(Screen);
    char question[700];
    // One byte is held back for the space added below: at most 698 characters, the space at index
    // 698 and the terminator at 699.
    PrintableText(prompt, question, static_cast<int>(sizeof question) - 1);
    std::size_t length = std::strlen(question);
    if (length > 0 && question[length - 1] != ' ') {
        question[length++] = ' ';
        question[length] = 0;
    }
    int interrupted = 0;
    if (AskOnTerminal(question, echo, answer, size, Stop, &interrupted)) return 1;
    Interrupted |= interrupted;
    Cancelled = 1;
    return 0;
}
