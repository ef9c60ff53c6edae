// SshTransport: the SSH protocol library as the SSH channel uses it, one call
// per step of a session, every call non-blocking. The channel's own logic
// (the order of the steps, the host key check, the tries, the queue, the
// messages) is written against this interface; the real one is libssh
// (comms/libssh/), the tests use a scripted one.
#pragma once

#include "comms/socket_platform.h"

// What a step answers.
constexpr int SshDone = 0;     // the step is complete
constexpr int SshAgain = 1;    // call it again when the socket has moved
constexpr int SshFailed = -1;  // the session failed: ErrorText says why

// The results of an authentication step.
constexpr int SshAuthSuccess = 0;
constexpr int SshAuthAgain = 1;
constexpr int SshAuthDenied = 2;   // this method (or this secret) was refused
constexpr int SshAuthPartial = 3;  // accepted, but the server wants another method too
constexpr int SshAuthInfo = 4;     // keyboard-interactive: the server's prompts wait for answers
constexpr int SshAuthError = -1;   // the session failed

// The methods the server allows, as AllowedMethods gives them.
constexpr int SshMethodPassword = 1;
constexpr int SshMethodPublicKey = 2;
constexpr int SshMethodKeyboard = 4;

// The results of LoadKeyFile.
constexpr int SshKeyLoaded = 0;
constexpr int SshKeyLocked = 1;      // encrypted: no passphrase, or a wrong one
constexpr int SshKeyUnreadable = 2;  // missing, unreadable, or not a key file

// Read's answers besides a byte count.
constexpr int SshReadEnd = -2;  // the server ended the channel

class SshTransport {
public:
    virtual ~SshTransport() = default;

    // A new session over the connected socket s, which the session owns from
    // now on (it closes it at End). hostKeyTypes is the host key algorithms
    // to prefer, comma-separated, or empty. Sends the first step of the key
    // exchange: SshDone, SshAgain or SshFailed.
    virtual int Start(SocketId s, const char* host, int port, const char* user, const char* hostKeyTypes) = 0;
    // The key exchange, called again until it is no longer SshAgain.
    virtual int Connect() = 0;
    // The server's host key after the key exchange: its type ("ssh-ed25519"),
    // its base64 blob as known_hosts holds it, and its SHA256 fingerprint
    // ("SHA256:..."). 1 when all three fit their buffers.
    virtual int HostKey(char* type, int typeSize, char* blob, int blobSize, char* fingerprint,
                        int fingerprintSize) = 0;
    // The SHA256 fingerprint of a stored key (type and base64 blob): 1 when
    // the key could be read.
    virtual int Fingerprint(const char* type, const char* blob, char* out, int size) = 0;

    // The "none" method, which also asks the server for the methods it allows.
    virtual int AuthNone() = 0;
    virtual int AllowedMethods() = 0;
    // The server's banner text, or null; owned by the transport.
    virtual const char* Banner() = 0;
    // Reads a private key file (OpenSSH or PEM) with passphrase (null: none).
    virtual int LoadKeyFile(const char* path, const char* passphrase) = 0;
    // Offers the loaded key. The key is dropped when the step is complete.
    virtual int AuthKey() = 0;
    virtual int AuthPassword(const char* password) = 0;
    // Keyboard-interactive: SshAuthInfo when the server's prompts wait; after
    // the answers are set, the same call again sends them.
    virtual int AuthKeyboard() = 0;
    virtual int KeyboardPromptCount() = 0;
    // The name and instruction of the server's request, and its prompt i
    // (with *echo 1 when the answer may be shown); owned by the transport.
    virtual const char* KeyboardName() = 0;
    virtual const char* KeyboardInstruction() = 0;
    virtual const char* KeyboardPrompt(int i, int* echo) = 0;
    virtual int SetKeyboardAnswer(int i, const char* answer) = 0;

    // The session's channel: opened, a pty of the terminal type and size,
    // and a shell. Each SshDone, SshAgain or SshFailed.
    virtual int OpenChannel() = 0;
    virtual int RequestPty(const char* terminalType, int columns, int rows) = 0;
    virtual int RequestShell() = 0;

    // What the channel received: a byte count (at most size), 0 when nothing
    // waits now, SshReadEnd when the server ended the channel, SshFailed.
    virtual int Read(char* buf, int size) = 0;
    // Bytes for the channel: how many it took now (0 when the server's window
    // is full), or SshFailed.
    virtual int Write(const char* buf, int len) = 0;
    // 1 while the session has output the socket has not taken yet.
    virtual int WritePending() = 0;
    // Gives the socket what waits, without waiting: SshDone or SshFailed.
    virtual int Flush() = 0;
    // A request the server has to answer, which keeps the connection alive
    // and shows whether the server is still there: SshDone when it went out
    // (or the last one is still waiting for its answer), SshFailed.
    virtual int SendKeepalive() = 0;
    // 1 when the server has sent anything (the answer, or any other message)
    // since the last keepalive went out.
    virtual int KeepaliveAnswered() = 0;

    // Why the last step failed; never null.
    virtual const char* ErrorText() = 0;
    // The text of the server's disconnect message, or null.
    virtual const char* DisconnectMessage() = 0;
    // Ends the session: a polite disconnect when it is still up, the socket
    // closed, everything freed. Start may be called again after it.
    virtual void End() = 0;
};

// The real transport (libssh); the caller owns it. Null when the library
// could not be set up.
SshTransport* NewSshTransport();
