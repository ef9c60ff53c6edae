// The SSH channel's questions as the window asks them: the first connection
// to a host (its key's type and fingerprint, and whether to remember it) and
// the secrets (a password, a key's passphrase, the server's own prompts) in a
// masked field, or a plain one where the server says the answer may show.
#pragma once

#include <windows.h>

#include "comms/ssh_questions.h"

class WindowSshQuestions : public SshAsker {
public:
    // The window the dialogs are modal over (null: none).
    void SetOwner(HWND owner) { Owner = owner; }

    // "Connect and remember this key", "Connect once" or "Cancel" (the
    // default: also Enter, Esc, the close box and a dialog that cannot be
    // made).
    int AskHostKey(const char* host, int port, const char* type, const char* fingerprint) override;
    // The answer goes straight from the field into answer; the field is
    // overwritten before the dialog ends.
    int AskSecret(int kind, const char* prompt, int echo, char* answer, int size) override;

private:
    HWND Owner = nullptr;
};
