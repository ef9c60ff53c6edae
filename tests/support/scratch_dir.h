// A fresh, empty directory that becomes the current directory for the life of
// the object; the previous current directory comes back and the scratch
// directory is removed afterwards. For code that reads and writes files under
// fixed names in the current directory (SCRLINES.SRC, spool files, ...).
#pragma once

#include <filesystem>

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return Dir; }

private:
    std::filesystem::path Previous;
    std::filesystem::path Dir;
};
