// TtyPrinter: the printer of davorede-tty. Each document the host prints is
// either appended to a file (-print-file) or given, when it ends, to a
// command on its standard input (-print-command, run by /bin/sh, e.g.
// "lpr -o raw"); the command's output is thrown away, so nothing it says
// reaches the screen. Without either the front end has no printer at all.
#pragma once

#include <sys/types.h>
#include <cstdio>

#include "printing/czttrawptr.h"

class TtyPrinter : public CZtTRawPtr {
public:
    static constexpr int PathSize = 1024;
    static constexpr int MaxRunning = 16;  // print commands not yet ended

    // Exactly one of file and command.
    TtyPrinter(const char* file, const char* command);
    ~TtyPrinter() override;

    // Collects the print commands that have ended.
    void Reap();

protected:
    int OpenJob(Document doc) override;
    int WriteJob(Document doc, const char* data, int length) override;
    int EndJob(Document doc) override;
    void AbandonJob(Document doc) override;

private:
    // 1 when the print command was started on the document.
    int RunCommand(int fd);

    const char* File;
    const char* Command;
    std::FILE* Open[2] = {};
    char Temp[2][PathSize] = {};
    pid_t Running[MaxRunning] = {};
};
