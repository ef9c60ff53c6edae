// SshTransport on libssh 0.10: a non-blocking session over the channel's own
// socket, with one channel (pty and shell). libssh is told never to read the
// user's OpenSSH files: no configuration files, and known_hosts paths that
// read as empty (the channel checks the host key against its own store).
#include <libssh/libssh.h>

#include <cstdio>
#include <cstring>

#include "comms/cztssh.h"
#include "comms/ssh_transport.h"

namespace {

#ifdef _WIN32
constexpr const char* EmptyFile = "NUL";
#else
constexpr const char* EmptyFile = "/dev/null";
#endif

// The forwarding a keepalive cancels: an address no forwarding can have.
constexpr const char* KeepaliveAddress = "keepalive.invalid";
constexpr int KeepalivePort = 1;

int Copy(const char* text, char* out, int size) {
    if (!text || !out || size <= 0) return 0;
    const std::size_t n = std::strlen(text);
    if (n >= static_cast<std::size_t>(size)) {
        out[0] = 0;
        return 0;
    }
    std::memcpy(out, text, n + 1);
    return 1;
}

int StepResult(int rc) {
    if (rc == SSH_OK) return SshDone;
    if (rc == SSH_AGAIN) return SshAgain;
    return SshFailed;
}

int AuthResult(int rc) {
    switch (rc) {
        case SSH_AUTH_SUCCESS:
            return SshAuthSuccess;
        case SSH_AUTH_AGAIN:
            return SshAuthAgain;
        case SSH_AUTH_DENIED:
            return SshAuthDenied;
        case SSH_AUTH_PARTIAL:
            return SshAuthPartial;
        case SSH_AUTH_INFO:
            return SshAuthInfo;
        default:
            return SshAuthError;
    }
}

// The SHA256 fingerprint of key into out ("SHA256:..."): 1 when it fits.
int KeyFingerprint(ssh_key key, char* out, int size) {
    unsigned char* hash = nullptr;
    size_t length = 0;
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK) return 0;
    char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    ssh_clean_pubkey_hash(&hash);
    const int ok = Copy(text, out, size);
    ssh_string_free_char(text);
    return ok;
}

class LibsshTransport : public SshTransport {
public:
    LibsshTransport() { ssh_init(); }
    ~LibsshTransport() override {
        End();
        ssh_finalize();
    }

    int Start(SocketId s, const char* host, int port, const char* user, const char* hostKeyTypes) override {
        End();
        Session = ssh_new();
        if (!Session) {
            Error = "out of memory";
            return SshFailed;
        }
        socket_t fd = static_cast<socket_t>(PlatformSocketSystemHandle(s));
        int no = 0;
        int ok = ssh_options_set(Session, SSH_OPTIONS_PROCESS_CONFIG, &no) == SSH_OK &&
                 ssh_options_set(Session, SSH_OPTIONS_HOST, host) == SSH_OK &&
                 ssh_options_set(Session, SSH_OPTIONS_PORT, &port) == SSH_OK &&
                 ssh_options_set(Session, SSH_OPTIONS_KNOWNHOSTS, EmptyFile) == SSH_OK &&
                 ssh_options_set(Session, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, EmptyFile) == SSH_OK &&
                 (!user || ssh_options_set(Session, SSH_OPTIONS_USER, user) == SSH_OK) &&
                 (!hostKeyTypes || !hostKeyTypes[0] ||
                  ssh_options_set(Session, SSH_OPTIONS_HOSTKEYS, hostKeyTypes) == SSH_OK);
        // The socket is the session's from here on: ssh_free closes it.
        ok = ssh_options_set(Session, SSH_OPTIONS_FD, &fd) == SSH_OK && ok;
        if (!ok) {
            Error = ssh_get_error(Session);
            return SshFailed;
        }
        ssh_set_blocking(Session, 0);
        Counter = {};
        HeardAtKeepalive = 0;
        ssh_set_counters(Session, nullptr, &Counter);
        return StepResult(ssh_connect(Session));
    }

    int Connect() override { return Session ? StepResult(ssh_connect(Session)) : SshFailed; }

    int HostKey(char* type, int typeSize, char* blob, int blobSize, char* fingerprint,
                int fingerprintSize) override {
        ssh_key key = nullptr;
        if (!Session || ssh_get_server_publickey(Session, &key) != SSH_OK) return 0;
        char* base64 = nullptr;
        int ok = Copy(ssh_key_type_to_char(ssh_key_type(key)), type, typeSize) &&
                 ssh_pki_export_pubkey_base64(key, &base64) == SSH_OK && Copy(base64, blob, blobSize) &&
                 KeyFingerprint(key, fingerprint, fingerprintSize);
        ssh_string_free_char(base64);
        ssh_key_free(key);
        return ok;
    }

    int Fingerprint(const char* type, const char* blob, char* out, int size) override {
        ssh_key key = nullptr;
        const enum ssh_keytypes_e keyType = ssh_key_type_from_name(type);
        if (keyType == SSH_KEYTYPE_UNKNOWN || ssh_pki_import_pubkey_base64(blob, keyType, &key) != SSH_OK)
            return 0;
        const int ok = KeyFingerprint(key, out, size);
        ssh_key_free(key);
        return ok;
    }

    int AuthNone() override {
        return Session ? AuthResult(ssh_userauth_none(Session, nullptr)) : SshAuthError;
    }

    int AllowedMethods() override {
        const int methods = Session ? ssh_userauth_list(Session, nullptr) : 0;
        return ((methods & SSH_AUTH_METHOD_PASSWORD) ? SshMethodPassword : 0) |
               ((methods & SSH_AUTH_METHOD_PUBLICKEY) ? SshMethodPublicKey : 0) |
               ((methods & SSH_AUTH_METHOD_INTERACTIVE) ? SshMethodKeyboard : 0);
    }

    const char* Banner() override {
        ssh_string_free_char(BannerText);
        BannerText = Session ? ssh_get_issue_banner(Session) : nullptr;
        return BannerText;
    }

    int LoadKeyFile(const char* path, const char* passphrase) override {
        DropKey();
        const int rc = ssh_pki_import_privkey_file(path, passphrase, nullptr, nullptr, &Key);
        if (rc == SSH_OK) return SshKeyLoaded;
        Key = nullptr;
        return rc == SSH_EOF ? SshKeyUnreadable : SshKeyLocked;
    }

    int AuthKey() override {
        if (!Session || !Key) return SshAuthDenied;
        const int result = AuthResult(ssh_userauth_publickey(Session, nullptr, Key));
        if (result != SshAuthAgain) DropKey();
        return result;
    }

    int AuthPassword(const char* password) override {
        return Session ? AuthResult(ssh_userauth_password(Session, nullptr, password)) : SshAuthError;
    }

    int AuthKeyboard() override {
        return Session ? AuthResult(ssh_userauth_kbdint(Session, nullptr, nullptr)) : SshAuthError;
    }
    int KeyboardPromptCount() override { return Session ? ssh_userauth_kbdint_getnprompts(Session) : 0; }
    const char* KeyboardName() override { return Session ? ssh_userauth_kbdint_getname(Session) : nullptr; }
    const char* KeyboardInstruction() override {
        return Session ? ssh_userauth_kbdint_getinstruction(Session) : nullptr;
    }
    const char* KeyboardPrompt(int i, int* echo) override {
        char flag = 0;
        const char* prompt =
            Session ? ssh_userauth_kbdint_getprompt(Session, static_cast<unsigned>(i), &flag) : nullptr;
        if (echo) *echo = flag ? 1 : 0;
        return prompt;
    }
    int SetKeyboardAnswer(int i, const char* answer) override {
        return Session && ssh_userauth_kbdint_setanswer(Session, static_cast<unsigned>(i), answer) == 0
                   ? SshDone
                   : SshFailed;
    }

    int OpenChannel() override {
        if (!Session) return SshFailed;
        if (!Channel) Channel = ssh_channel_new(Session);
        if (!Channel) {
            Error = "out of memory";
            return SshFailed;
        }
        return StepResult(ssh_channel_open_session(Channel));
    }
    int RequestPty(const char* terminalType, int columns, int rows) override {
        return Channel ? StepResult(ssh_channel_request_pty_size(Channel, terminalType, columns, rows))
                       : SshFailed;
    }
    int RequestShell() override {
        return Channel ? StepResult(ssh_channel_request_shell(Channel)) : SshFailed;
    }

    int Read(char* buf, int size) override {
        if (!Channel) return SshFailed;
        // Standard error is read too: without a pty the server keeps it apart.
        // Polling standard error reads the socket too, and what it takes in
        // may be standard output: that is looked for once more, or it would
        // wait in the session with no socket event left to fetch it.
        for (int stream : {0, 1, 0}) {
            const int n = ssh_channel_read_nonblocking(Channel, buf, static_cast<uint32_t>(size), stream);
            if (n > 0) return n;
            if (n == SSH_ERROR) return SshFailed;
            if (n == SSH_EOF && stream == 0) return SshReadEnd;
        }
        if (ssh_channel_is_closed(Channel) || ssh_channel_is_eof(Channel)) return SshReadEnd;
        return 0;
    }

    int Write(const char* buf, int len) override {
        if (!Channel) return SshFailed;
        const int n = ssh_channel_write(Channel, buf, static_cast<uint32_t>(len));
        return n < 0 ? SshFailed : n;
    }

    int WritePending() override {
        return Session && (ssh_get_poll_flags(Session) & SSH_WRITE_PENDING) ? 1 : 0;
    }

    int Flush() override {
        return Session && ssh_blocking_flush(Session, 0) != SSH_ERROR ? SshDone : SshFailed;
    }

    // A global request with want-reply, which every server answers (RFC 4254,
    // 4: a request it does not know gets a failure), as OpenSSH's
    // "keepalive@openssh.com" is. libssh 0.10's client API has no call for a
    // global request of one's own name (ssh_send_keepalive is in its server
    // build only, and drops the answer), so the request is the cancel of a
    // forwarding this session never asked for: the server answers it with a
    // failure and changes nothing. libssh keeps one global request open at a
    // time: a call while the last one waits only looks for its answer, and a
    // call that finds the answer takes it and sends nothing, so a second call
    // sends the new request then. Whether the server answered is seen in the
    // session's count of received messages (any message counts, as in
    // OpenSSH), not in the request's result.
    int SendKeepalive() override {
        if (!Session) return SshFailed;
        HeardAtKeepalive = Counter.in_packets;
        for (int call = 0; call < 2; ++call) {
            const uint64_t sent = Counter.out_packets;
            const int rc = ssh_channel_cancel_forward(Session, KeepaliveAddress, KeepalivePort);
            if (Counter.out_packets != sent || rc == SSH_AGAIN) break;
            if (rc == SSH_ERROR && ssh_get_error_code(Session) != SSH_REQUEST_DENIED) return SshFailed;
        }
        return ssh_get_status(Session) & (SSH_CLOSED | SSH_CLOSED_ERROR) ? SshFailed : SshDone;
    }

    int KeepaliveAnswered() override { return Session && Counter.in_packets != HeardAtKeepalive ? 1 : 0; }

    const char* ErrorText() override {
        if (Session) {
            const char* text = ssh_get_error(Session);
            if (text && text[0]) return text;
        }
        return Error ? Error : "";
    }

    // libssh keeps the server's disconnect reason only in its error text
    // ("Received SSH_MSG_DISCONNECT: CODE:REASON"); ssh_get_disconnect_message
    // answers for a disconnect of our own only.
    const char* DisconnectMessage() override {
        static constexpr char Mark[] = "Received SSH_MSG_DISCONNECT: ";
        const char* text = Session ? ssh_get_error(Session) : nullptr;
        if (!text || std::strncmp(text, Mark, sizeof Mark - 1) != 0) return nullptr;
        text += sizeof Mark - 1;
        const char* colon = std::strchr(text, ':');
        text = colon ? colon + 1 : text;
        return text[0] && std::strcmp(text, "no error") != 0 ? text : nullptr;
    }

    void End() override {
        DropKey();
        ssh_string_free_char(BannerText);
        BannerText = nullptr;
        if (Channel) {
            ssh_channel_free(Channel);
            Channel = nullptr;
        }
        if (Session) {
            ssh_disconnect(Session);
            ssh_free(Session);
            Session = nullptr;
        }
        Error = nullptr;
    }

private:
    void DropKey() {
        if (Key) ssh_key_free(Key);
        Key = nullptr;
    }

    ssh_session Session = nullptr;
    ssh_channel Channel = nullptr;
    ssh_key Key = nullptr;
    char* BannerText = nullptr;
    const char* Error = nullptr;
    // The session's messages in and out (libssh counts them here).
    ssh_counter_struct Counter = {};
    uint64_t HeardAtKeepalive = 0;
};

}  // namespace

SshTransport* NewSshTransport() {
    return new LibsshTransport();
}
