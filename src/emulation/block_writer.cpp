#include "emulation/block_writer.h"

void BlockWriter::Open(std::FILE* file) {
    Close();
    File = file;
    Used = 0;
    Failed = 0;
}

void BlockWriter::Drain() {
    if (Used > 0 &&
        std::fwrite(Block, 1, static_cast<std::size_t>(Used), File) != static_cast<std::size_t>(Used))
        Failed = 1;
    Used = 0;
}

int BlockWriter::Close() {
    if (!File) return 0;
    Drain();
    const int failed = Failed || std::ferror(File);
    const int closed = std::fclose(File) == 0;
    File = nullptr;
    Failed = 0;
    return closed && !failed;
}

void BlockWriter::Discard(const char* name) {
    if (!File) return;
    Used = 0;  // nothing more is written
    std::fclose(File);
    File = nullptr;
    Failed = 0;
    if (name && name[0]) std::remove(name);
}
