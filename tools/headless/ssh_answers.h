// The headless terminal's answers to the SSH channel's questions, from its
// command line: an unknown host key is refused (one line on standard error)
// unless --accept-new-host-key stores it; passwords and the server's prompts
// are answered with the first line of --password-file, the key file's
// passphrase with that of --passphrase-file (both for tests and scripts
// only); without the file the question is cancelled. Each question is one
// line on standard error; no answer is ever printed.
#pragma once

#include "comms/ssh_questions.h"

class HeadlessSshAnswers : public SshAsker {
public:
    // canStore: whether there is a store (--known-hosts) to keep a new key in;
    // without one an accepted key holds for this run only.
    HeadlessSshAnswers(int acceptNewKeys, int canStore, const char* passwordFile, const char* passphraseFile)
        : AcceptNewKeys(acceptNewKeys),
          CanStore(canStore),
          PasswordFile(passwordFile),
          PassphraseFile(passphraseFile) {}

    int AskHostKey(const char* host, int port, const char* type, const char* fingerprint) override;
    int AskSecret(int kind, const char* prompt, int echo, char* answer, int size) override;

private:
    int AcceptNewKeys;
    int CanStore;
    const char* PasswordFile;
    const char* PassphraseFile;
};
