// What the SSH channel asks of whoever runs it: where host keys are kept,
// and the questions only the user can answer (an unknown host key, a
// password, a passphrase, the server's own prompts). The window program
// answers with dialogs, the headless terminal from its command line, the
// tests from a script.
#pragma once

// The answer to an unknown host key.
constexpr int HostKeyRemember = 2;  // connect, and store the key
constexpr int HostKeyOnce = 1;      // connect this time only
constexpr int HostKeyCancel = 0;    // do not connect

// The results of SshHostKeyStore::Find.
constexpr int HostKeyMatches = 1;
constexpr int HostKeyUnknown = 0;
constexpr int HostKeyDiffers = -1;

class SshHostKeyStore {
public:
    virtual ~SshHostKeyStore() = default;
    // Looks for host:port's key of type with the base64 blob: HostKeyMatches;
    // HostKeyUnknown when the store has no key for host:port at all;
    // HostKeyDiffers when it has another one (the first such key's type and
    // blob are copied to oldType and oldBlob, cut to their sizes).
    virtual int Find(const char* host, int port, const char* type, const char* blob, char* oldType,
                     int oldTypeSize, char* oldBlob, int oldBlobSize) = 0;
    // The key types stored for host:port, comma-separated, into out (empty
    // when none).
    virtual void StoredTypes(const char* host, int port, char* out, int size) = 0;
    // Stores host:port's key. 1 when it was stored.
    virtual int Remember(const char* host, int port, const char* type, const char* blob) = 0;
};

// What a secret question is for.
constexpr int SecretPassword = 0;    // the account's password
constexpr int SecretPassphrase = 1;  // the key file's passphrase
constexpr int SecretPrompt = 2;      // one of the server's own prompts (keyboard-interactive)

class SshAsker {
public:
    virtual ~SshAsker() = default;
    // The first connection to host:port: its key's type and SHA256
    // fingerprint. HostKeyRemember, HostKeyOnce or HostKeyCancel.
    virtual int AskHostKey(const char* host, int port, const char* type, const char* fingerprint) = 0;
    // A secret or a server prompt: its kind (Secret...), what to ask (one
    // line, cleaned of control characters), whether the answer may be shown,
    // and where it goes (size bytes, NUL-terminated). 1 when answered, 0 when
    // the user cancelled. The asker keeps no copy of the answer.
    virtual int AskSecret(int kind, const char* prompt, int echo, char* answer, int size) = 0;
};
