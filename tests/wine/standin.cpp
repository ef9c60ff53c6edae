// A stand-in for the programs the terminal starts, for the gui suite: it
// appends to standin.log in the current directory one line with its whole
// command line as it got it, then one line per exchange file it finds there
// (name and content), so that the test sees how it was started and what the
// terminal had written and closed by then. A window program, so that no
// console comes with it.
//
// Started with the word "stay" on its command line it is a program that does
// not end: it goes on running until standin.stop appears in the current
// directory (two minutes at most), then appends "stopped" and ends, so that
// the test sees that it was still running.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::FILE* log = std::fopen("standin.log", "ab");
    if (!log) return 1;
    std::fprintf(log, "line [%s]\n", GetCommandLineA());
    for (const char* name : {"fmtexcel.txt", "emexcel.txt", "CHARTS.DAT"}) {
        std::FILE* in = std::fopen(name, "rb");
        if (!in) continue;
        char content[4096];
        const std::size_t n = std::fread(content, 1, sizeof content, in);
        std::fclose(in);
        std::fprintf(log, "file %s [%.*s]\n", name, static_cast<int>(n), content);
    }
    std::fclose(log);
    if (!std::strstr(GetCommandLineA(), " stay")) return 0;
    for (int waited = 0; waited < 120000; waited += 50) {
        if (GetFileAttributesA("standin.stop") != INVALID_FILE_ATTRIBUTES) break;
        Sleep(50);
    }
    log = std::fopen("standin.log", "ab");
    if (!log) return 1;
    std::fprintf(log, "stopped\n");
    std::fclose(log);
    return 0;
}
