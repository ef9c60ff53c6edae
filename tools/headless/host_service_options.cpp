// The options of the host-driven services: implementation
#include "headless/host_service_options.h"

#include <ctime>

#include "emulation/local_clock.h"
#include "headless/choose_file.h"
#include "headless/headless_terminal.h"

int ApplyHostServiceOptions(const HeadlessOptions& options) {
    // Done even without --choose-file, so a null is passed on as well.
    SetChosenFile(options.ChooseFile);
    if (!options.Clock) return 1;
    std::tm fixed = {};
    if (!ParseClockText(options.Clock, &fixed)) return 0;
    SetFixedClock(&fixed);
    return 1;
}

void AnswerInputBoxes(const HeadlessOptions& options, HeadlessTerminal* terminal) {
    // The window keeps this pointer and makes no copy, so the text must outlive the terminal; it
    // points into argv, which does.
    if (options.InputBox)
        terminal->GetWindow()->AnswerInputBoxes(terminal->GetController(), options.InputBox);
}
