/*
 * Denies each consent request, with a note in the window on the first one for a service.
 */
#include "tty/tty_consent.h"

#include <cstdio>

#include "tty/tty_window.h"

int TtyConsent::Ask(const ConsentRequest& request) {
    const int service = request.Service;
    // Told is indexed by service, so a number outside its range is denied without a note.
    if (service >= 0 && service < Consent::ServiceCount && !Told[service]) {
        Told[service] = 1;
        const char* what = Consent::ServiceText(service);
        char program[60];
        PrintableText(request.Program, program, sizeof program);
        char line[TtyWindow::NoteSize];
        std::snprintf(line, sizeof line, "The host asked to start %s (%s): not started here",
                      what ? what : "a program", program);
        Window->SetNote(line);
    }
    return Consent::Deny;
}
