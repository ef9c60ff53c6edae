/*
 * Carries up to two documents at once, each with its own stream slot, from opening through writing
 * to an end or an abandonment. In file mode the stream appends straight to the target; in command
 * mode it fills a temporary file that becomes the standard input of a spawned shell. Spawning does
 * not wait for the command, so its pid stays in a fixed table until a later Reap finds it ended.
 */
#include "tty/tty_printer.h"

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TtyPrinter::TtyPrinter(const char* file, const char* command) : File(file), Command(command) {}

TtyPrinter::~TtyPrinter() {
    EndPrint();
    // Documents still open are dropped, not printed. Commands already started are not waited for.
    for (int doc = 0; doc < 2; ++doc) {
        if (Open[doc]) AbandonJob(static_cast<Document>(doc));
    }
    Reap();
}

int TtyPrinter::OpenJob(Document doc) {
    if (Open[doc]) return 0;
    if (File) {
        Open[doc] = std::fopen(File, "ab");
        return Open[doc] ? 1 : 0;
    }
    // The document is kept in a file of its own until it ends, so the
    // command gets it whole (or never, when it is abandoned).
    const char* dir = std::getenv("TMPDIR");
    if (!dir || !dir[0]) dir = "/tmp";
    // snprintf returns the full length even when it cuts the text, so len >= PathSize means the
    // XXXXXX that mkstemp needs was lost. With "/tmp" the length is 26.
    const int len = std::snprintf(Temp[doc], PathSize, "%s/davorede-print.XXXXXX", dir);
    if (len <= 0 || len >= PathSize) return 0;
    const int fd = mkstemp(Temp[doc]);
    if (fd < 0) return 0;
    Open[doc] = fdopen(fd, "w+b");
    if (!Open[doc]) {
        ::close(fd);
        unlink(Temp[doc]);
        return 0;
    }
    return 1;
}

int TtyPrinter::WriteJob(Document doc, const char* data, int length) {
    if (!Open[doc]) return 0;
    return length <= 0 || std::fwrite(data, 1, static_cast<std::size_t>(length), Open[doc]) ==
                              static_cast<std::size_t>(length)
               ? 1
               : 0;
}

int TtyPrinter::EndJob(Document doc) {
    if (!Open[doc]) return 0;
    if (File) {
        // Buffered bytes may reach the file only here, so a full disk can first show as a failed
        // fclose.
        const int closed = std::fclose(Open[doc]) == 0;
        Open[doc] = nullptr;
        return closed;
    }
    std::fflush(Open[doc]);
    // The duplicate keeps the data reachable after the stream is closed and the name unlinked; the
    // space is freed when the last descriptor closes.
    const int fd = dup(fileno(Open[doc]));
    std::fclose(Open[doc]);
    Open[doc] = nullptr;
    unlink(Temp[doc]);
    if (fd < 0) return 0;
    // The duplicate shares its offset with the stream, which stands at the end after writing;
    // without the rewind the command would read nothing.
    lseek(fd, 0, SEEK_SET);
    const int started = RunCommand(fd);
    ::close(fd);
    return started;
}

void TtyPrinter::AbandonJob(Document doc) {
    if (!Open[doc]) return;
    std::fclose(Open[doc]);
    Open[doc] = nullptr;
    // In file mode the bytes already written stay in the target.
    if (!File) unlink(Temp[doc]);
}

int TtyPrinter::RunCommand(int fd) {
    Reap();
    int slot = -1;
    for (int i = 0; i < MaxRunning; ++i) {
        if (Running[i] == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return 0;  // too many print commands still running: the document is dropped
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char sh[] = "/bin/sh", dashC[] = "-c";
    char* argv[] = {sh, dashC, const_cast<char*>(Command), nullptr};
    pid_t pid = 0;
    const int started = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ) == 0;
    if (started) Running[slot] = pid;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

void TtyPrinter::Reap() {
    for (pid_t& pid : Running) {
        // Asks for each stored pid by itself, so the exit status of other children is left alone.
        // waitpid gives 0 for a command still running, which keeps its slot taken.
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) pid = 0;
    }
}
