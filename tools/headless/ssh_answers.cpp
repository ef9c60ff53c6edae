#include "headless/ssh_answers.h"

#include <cstdio>
#include <cstring>

#include "comms/cztssh.h"

namespace {
// The first line of path into answer (size bytes), without its line end.
int FirstLine(const char* path, char* answer, int size) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    int n = 0;
    int c;
    while (n < size - 1 && (c = std::fgetc(file)) != EOF && c != '\n' && c != '\r')
        answer[n++] = static_cast<char>(c);
    answer[n] = 0;
    std::fclose(file);
    return 1;
}
}  // namespace

int HeadlessSshAnswers::AskHostKey(const char* host, int port, const char* type, const char* fingerprint) {
    if (AcceptNewKeys) {
        std::fprintf(stderr, "ssh: the host key of %s port %d (%s %s) is new: accepted%s\n", host, port, type,
                     fingerprint,
                     CanStore ? " and stored" : " for this run (no --known-hosts to store it in)");
        return CanStore ? HostKeyRemember : HostKeyOnce;
    }
    std::fprintf(
        stderr,
        "ssh: the host key of %s port %d (%s %s) is not known: refused (--accept-new-host-key accepts "
        "it)\n",
        host, port, type, fingerprint);
    return HostKeyCancel;
}

int HeadlessSshAnswers::AskSecret(int kind, const char* prompt, int, char* answer, int size) {
    if (!answer || size <= 0) return 0;
    answer[0] = 0;
    const char* file = kind == SecretPassphrase ? PassphraseFile : PasswordFile;
    const char* option = kind == SecretPassphrase ? "--passphrase-file" : "--password-file";
    if (!file) {
        std::fprintf(stderr, "ssh: %s cancelled (no %s)\n", prompt, option);
        return 0;
    }
    if (!FirstLine(file, answer, size)) {
        WipeSecret(answer, size);
        std::fprintf(stderr, "ssh: %s cancelled (%s %s cannot be read)\n", prompt, option, file);
        return 0;
    }
    std::fprintf(stderr, "ssh: %s answered from %s\n", prompt, option);
    return 1;
}
