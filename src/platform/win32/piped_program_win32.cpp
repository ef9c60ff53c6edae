// RunPipedProgram on Windows: two anonymous pipes, the input written into the
// first before the child starts (its buffer is asked large enough, so the
// write cannot wait for the child), the child started with CreateProcessA,
// no window, its standard handles the pipes' child ends and the null device,
// and only those three handles inherited (the process's other inheritable
// handles, its sockets among them, stay with the terminal). After the wait
// standard error is read as far as it is there.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "control/child_wait.h"
#include "emulation/piped_program.h"

namespace {
constexpr DWORD PipeSize = 64 * 1024;

// The full path of program: the terminal's own folder first, then the PATH
// (the working folder is never searched: a host can put files there).
int FindProgram(const char* program, char* out, DWORD size) {
    char name[MAX_PATH];
    const int hasExtension = std::strchr(program, '.') != nullptr;
    std::snprintf(name, sizeof name, "%s%s", program, hasExtension ? "" : ".exe");
    if (std::strpbrk(name, "\\/:")) return 0;
    char own[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, own, sizeof own);
    if (n > 0 && n < sizeof own) {
        char* slash = std::strrchr(own, '\\');
        if (slash) {
            slash[1] = 0;
            std::snprintf(out, size, "%s%s", own, name);
            const DWORD attributes = GetFileAttributesA(out);
            if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 1;
        }
    }
    static char path[32 * 1024];
    const DWORD length = GetEnvironmentVariableA("PATH", path, sizeof path);
    if (length == 0 || length >= sizeof path) return 0;
    char* part = nullptr;
    const DWORD found = SearchPathA(path, name, nullptr, size, out, &part);
    return found > 0 && found < size;
}

// The command line of args, each word quoted when it holds a blank.
int JoinArgs(const char* const* args, char* out, int size) {
    int at = 0;
    for (int i = 0; args[i]; ++i) {
        const int quote = std::strpbrk(args[i], " \t") != nullptr;
        const int n = std::snprintf(out + at, static_cast<std::size_t>(size - at), "%s%s%s%s", i ? " " : "",
                                    quote ? "\"" : "", args[i], quote ? "\"" : "");
        if (n < 0 || n >= size - at) return 0;
        at += n;
    }
    return 1;
}

void ReadWhatIsThere(HANDLE pipe, char* out, int size) {
    if (size <= 0) return;
    int kept = 0;
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) || available == 0) break;
        char chunk[512];
        DWORD got = 0;
        if (!ReadFile(pipe, chunk, available < sizeof chunk ? available : sizeof chunk, &got, nullptr) ||
            !got)
            break;
        for (DWORD i = 0; i < got && kept < size - 1; ++i) out[kept++] = chunk[i];
    }
    out[kept] = 0;
}

void CloseAll(HANDLE* handles, int count) {
    for (int i = 0; i < count; ++i) {
        if (handles[i] && handles[i] != INVALID_HANDLE_VALUE) CloseHandle(handles[i]);
        handles[i] = nullptr;
    }
}
}  // namespace

int RunPipedProgram(const char* const* args, const char* input, int inputLength, const char* what,
                    int* exitCode, char* errorText, int errorSize) {
    if (errorText && errorSize > 0) errorText[0] = 0;
    if (!args || !args[0] || inputLength < 0 || inputLength > PipedInputMax) return PipedNotStarted;
    char program[MAX_PATH];
    char line[1024];
    if (!FindProgram(args[0], program, sizeof program) || !JoinArgs(args, line, sizeof line))
        return PipedNotStarted;

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // 0, 1: standard input (child's read end, our write end); 2, 3: standard
    // error (our read end, child's write end); 4: the null device.
    HANDLE h[5] = {};
    if (!CreatePipe(&h[0], &h[1], &inherit, PipeSize) || !CreatePipe(&h[2], &h[3], &inherit, PipeSize)) {
        CloseAll(h, 5);
        return PipedNotStarted;
    }
    SetHandleInformation(h[1], HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(h[2], HANDLE_FLAG_INHERIT, 0);
    h[4] = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                       nullptr);
    DWORD written = 0;
    if (h[4] == INVALID_HANDLE_VALUE ||
        (inputLength > 0 && (!WriteFile(h[1], input, static_cast<DWORD>(inputLength), &written, nullptr) ||
                             written != static_cast<DWORD>(inputLength)))) {
        CloseAll(h, 5);
        return PipedNotStarted;
    }
    CloseHandle(h[1]);
    h[1] = nullptr;

    // Only the three child ends are inherited, where the system can say so.
    HANDLE childHandles[3] = {h[0], h[4], h[3]};
    SIZE_T listSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
    alignas(16) static unsigned char listBuffer[256];
    LPPROC_THREAD_ATTRIBUTE_LIST list = nullptr;
    if (listSize > 0 && listSize <= sizeof listBuffer) {
        list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listBuffer);
        if (!InitializeProcThreadAttributeList(list, 1, 0, &listSize)) {
            list = nullptr;
        } else if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, childHandles,
                                              sizeof childHandles, nullptr, nullptr)) {
            DeleteProcThreadAttributeList(list);
            list = nullptr;
        }
    }
    STARTUPINFOEXA startup{};
    startup.StartupInfo.cb = list ? sizeof startup : sizeof startup.StartupInfo;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = SW_HIDE;
    startup.StartupInfo.hStdInput = h[0];
    startup.StartupInfo.hStdOutput = h[4];
    startup.StartupInfo.hStdError = h[3];
    startup.lpAttributeList = list;
    PROCESS_INFORMATION process{};
    const DWORD flags =
        CREATE_NO_WINDOW | CREATE_DEFAULT_ERROR_MODE | (list ? EXTENDED_STARTUPINFO_PRESENT : 0);
    BOOL started = CreateProcessA(program, line, nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                                  &startup.StartupInfo, &process);
    if (list) {
        DeleteProcThreadAttributeList(list);
        // A system that does not take the handle list starts the child
        // without it: the pipes' other ends are not inheritable anyway.
        if (!started) {
            startup.StartupInfo.cb = sizeof startup.StartupInfo;
            started =
                CreateProcessA(program, line, nullptr, nullptr, TRUE, flags & ~EXTENDED_STARTUPINFO_PRESENT,
                               nullptr, nullptr, &startup.StartupInfo, &process);
        }
    }
    // The child has its own copies now; ours of its ends would keep the
    // pipes open.
    CloseHandle(h[0]);
    CloseHandle(h[3]);
    CloseHandle(h[4]);
    h[0] = h[3] = h[4] = nullptr;
    if (!started) {
        CloseAll(h, 5);
        return PipedNotStarted;
    }
    CloseHandle(process.hThread);
    int code = 0;
    const int waited = WaitForChild(reinterpret_cast<ChildHandle>(process.hProcess), what, 1, &code);
    if (errorText) ReadWhatIsThere(h[2], errorText, errorSize);
    CloseAll(h, 5);
    if (waited != ChildEnded) return PipedStopped;
    if (exitCode) *exitCode = code;
    return PipedEnded;
}
