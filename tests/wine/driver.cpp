// The test driver of the Windows program: a console program that runs in the
// same Wine prefix, finds the main window by its class and works it through
// messages and the automation interface. Its arguments are a list of steps,
// run in order; the first failing expectation ends it with exit status 1.
// Each step file holds a table of its steps; this one reads the command line
// and runs them.
//
// The main window (driver_window.cpp)
//   wait [SECONDS]            wait (10 s at most, or SECONDS) for the main window
//   command ID                WM_COMMAND, posted
//   send-command ID           WM_COMMAND, sent: done when the step ends (for commands that open no box)
//   colour RRGGBB             the colour dialog's chosen colour (message 0x402), sent
//   scroll CODE [POS]         WM_VSCROLL
//   expect-enabled 0|1        whether the main window takes input (a dialog it owns disables it)
//   expect-window-for-font    the main window is at 0,0 and its client area exactly 80 x 25 cells,
//                             or the window as large as the screen in that direction
//   expect-window-fits        the main window lies in the work area (2 pixels left of it allowed,
//                             where the start-up rule puts it) and its cells fill at least three
//                             quarters of the area's width or height
//   expect-dpi-aware FILE     the program FILE declares itself DPI-aware in its manifest, and its
//                             main window is not run DPI-unaware
//   expect-screen W H         the display the programs run on is W x H pixels
//   close                     the automation's close; the window must be gone within 5 s
//   close-box                 WM_SYSCOMMAND SC_CLOSE, posted, as a click on the close box sends it
//   wm-close                  WM_CLOSE, posted, as the taskbar or another program sends it
//   end-session               WM_QUERYENDSESSION (answered TRUE within 5 s) then WM_ENDSESSION, sent,
//                             as at log-off
//   expect-gone               the main window is gone (within 5 s)
//
// The menu bar (driver_menu.cpp)
//   expect-menu LETTER ITEM ITEMS enabled|grayed   the menu bar's popup with the mnemonic LETTER
//                                opened, and read from the screen: its item ITEM (from 0, of
//                                ITEMS) is drawn enabled or grayed; the menu is closed again
//
// Keys, typing and the mouse (driver_keys.cpp)
//   type TEXT                 the automation's typed bytes
//   char TEXT [REPEAT]        WM_CHAR for each character, with the repeat count
//   key VK                    WM_KEYDOWN (VK in decimal or 0x hex)
//   press [shift+][ctrl+][alt+]VK   the key pressed and released with the modifiers held, as keyboard
//                             input (SendInput) to the window, which must be in the foreground
//   focus                     the window in the foreground (as a click puts it there)
//   clip-fill CHAR COUNT      the clipboard's text is COUNT copies of CHAR (CF_TEXT, set by the driver)
//   wheel ROW COL NOTCHES     WM_MOUSEWHEEL of NOTCHES x 120 (negative: towards the user) with the
//                             pointer over the cell
//   mouse down|move|up ROW COL   WM_LBUTTONDOWN / WM_MOUSEMOVE (button held) / WM_LBUTTONUP at the
//                                middle of the cell, the pointer put there first; a ROW or COL
//                                outside the window gives a position outside it (negative ones
//                                arrive as large 16-bit values, as while the mouse is captured)
//
// The screen's text and state (driver_screen.cpp)
//   feed TEXT                 the automation's local-mode feed
//   refused-feed TEXT         the feed must be refused
//   expect-row ROW TEXT       screen row ROW without trailing blanks is TEXT (within 5 s)
//   expect-shown ROW TEXT     window row ROW (history while scrolled back) is TEXT
//   expect-text TEXT          some screen row holds TEXT (within 15 s: a real host's prompts)
//   expect-no-text TEXT       no screen row holds TEXT
//   expect-cursor ROW COL
//   expect-title TEXT         (within 5 s)
//   expect-depth K            scroll-back depth (within 5 s)
//   expect-local 0|1
//   expect-lock N             the typing lock the host set (within 5 s)
//   expect-cells-over W H     a cell is wider than W and taller than H pixels
//   cells                     prints the cell's width and height ("W H")
//   print-screen              prints the live rows' text and cell words and the cursor
//
// Pixels (driver_pixels.cpp)
//   shot FILE                 the program's picture of its client area, kept for the pixel steps, as BMP
//   grab FILE                 the same of the pixels the window shows now (not painted afresh)
//   expect-back ROW COL RRGGBB   the cell's top-left pixel (its background)
//   expect-ink ROW COL RRGGBB    some pixel of the cell has this colour (its text)
//   expect-line ROW COL          some pixel row of the cell is inked from edge to edge (a drawn line,
//                                not a letter)
//   expect-outputs-per-paint N   a repaint of the whole client area made N text outputs
//   expect-caret-line ROW COL    the caret shows as a one-pixel line on the cell's top (within 5 s)
//   expect-shown-is-picture      the pixels the window shows equal a fresh paint, pixel for pixel,
//                                but for the caret's cell (it blinks)
//
// Dialogs and message boxes (driver_dialogs.cpp)
//   dismiss TEXT                 a message box of the program saying TEXT appears (5 s) and gets OK/Yes
//   dismiss-esc TEXT             the same dialog answered with the Esc key (it must close within 5 s)
//   dismiss-close TEXT           the same dialog closed with its close box (within 5 s)
//   cancel-start-dialog          the Connect or Socket Connect dialog that a start without a host
//                                opens appears (5 s) and gets Cancel
//   dlg TITLE                    a dialog of the program with exactly this title is shown (within 5 s);
//                                the dlg- steps below work on it
//   dlg-expect-text ID TEXT      the control's text is TEXT (within 5 s)
//   dlg-expect-prefix ID TEXT    the control's text begins with TEXT (within 5 s)
//   dlg-expect-list ID A|B|...   the combo box's list holds exactly these entries in this order ("" for none)
//   dlg-expect-radio ID 0|1      the radio button is unchecked (0) or checked (1) (within 5 s)
//   dlg-expect-focus ID          the keyboard focus is in the control (within 5 s)
//   dlg-expect-centred           the dialog's centre is over the main window's centre (within 1 pixel)
//   dlg-expect-closed            the dialog is gone (within 5 s)
//   dlg-set-text ID TEXT         the control's text becomes TEXT (WM_SETTEXT)
//   dlg-select ID TEXT           the combo box's entry TEXT is selected, and the dialog told, as when
//                                the user picks it
//   dlg-click ID                 the button clicked (pressed and released, which gives it the focus);
//                                the step ends once the click has been handled, or what it started
//                                waits for input (a message box, a dialog), or after 5 s
//   dlg-click-cell ID N COLS ROWS   a click in the middle of cell N (row by row) of control ID, seen
//                                as COLS x ROWS cells
//   dlg-enter                    the Enter key pressed and released in the control that has the focus
//   dlg-escape                   the same with Esc
//   dlg-close-box                the dialog's close box (the system menu's Close)
//   dlg-expect-listbox ID A|B|...   the list box holds exactly these entries in this order ("" for
//                                none; within 5 s)
//   dlg-select-listbox ID N      the list box's entry N (from 0) selected, and the dialog told
//
// The host's input box, and timings (driver_host.cpp)
//   expect-input-box ROW COL WIDTH CW CH TEXT   an input box is shown (within 5 s) at the cell's
//                                position (CW x CH pixel cells), WIDTH cells wide, with the
//                                keyboard focus and the text TEXT
//   input-box-type TEXT          the box's text selected and TEXT typed over it (WM_CHAR for each
//                                character, sent), then Enter (the CR character)
//   expect-no-input-box          no input box is shown (within 5 s)
//   time-echo N               N typed characters, each timed from the key to its echo from the host
//                             painted on the screen; prints the median in milliseconds
//   time-feed FILE            the file's bytes fed in local mode, and painted; prints the milliseconds
//
// TEXT takes the escapes \e \r \n \t \\ and \xHH.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver.h"

namespace {
const DriverStepList* const Lists[] = {&DriverWindowSteps, &DriverMenuSteps,  &DriverKeySteps,
                                       &DriverScreenSteps, &DriverPixelSteps, &DriverDialogSteps,
                                       &DriverHostSteps};

const DriverStep* FindStep(const char* name) {
    for (const DriverStepList* list : Lists)
        for (std::size_t i = 0; i < list->Count; ++i)
            if (std::strcmp(list->Steps[i].Name, name) == 0) return &list->Steps[i];
    return nullptr;
}

constexpr int MostArguments = 8;
}  // namespace

[[noreturn]] void DriverFail(const std::string& what) {
    std::fprintf(stderr, "driver: FAILED: %s\n", what.c_str());
    std::exit(1);
}

std::string DriverUnescape(const char* s) {
    std::string out;
    for (; *s; ++s) {
        if (*s != '\\' || !s[1]) {
            out += *s;
            continue;
        }
        ++s;
        switch (*s) {
            case 'e':
                out += '\x1b';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                if (!s[1] || !s[2]) break;
                const char hex[3] = {s[1], s[2], 0};
                out += static_cast<char>(std::strtoul(hex, nullptr, 16));
                s += 2;
                break;
            }
            default:
                out += *s;
                break;
        }
    }
    return out;
}

int DriverNumber(const char* text) {
    return static_cast<int>(std::strtol(text, nullptr, 0));
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const DriverStep* step = FindStep(argv[i]);
        if (!step) DriverFail("unknown step " + std::string(argv[i]));
        if (step->Arguments > MostArguments)
            DriverFail(std::string(argv[i]) + ": too many arguments in its table");
        if (argc - 1 - i < step->Arguments) DriverFail(std::string(argv[i]) + ": missing argument");
        const char* arg[MostArguments + 1] = {};
        for (int n = 0; n < step->Arguments; ++n) arg[n] = argv[i + 1 + n];
        int used = step->Arguments;
        if (step->OptionalFrom && i + used + 1 < argc) {
            const char first = argv[i + used + 1][0];
            if (first >= step->OptionalFrom && first <= '9') arg[used++] = argv[i + step->Arguments + 1];
        }
        step->Run(arg);
        i += used;
    }
    return 0;
}
