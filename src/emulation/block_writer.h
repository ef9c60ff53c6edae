// BlockWriter: a file the host's data is written into a block at a time. The
// bytes of a spool job or an exchange file arrive one by one; they are kept
// in a fixed block inside the writer and reach the file in one fwrite per
// block, so a long job costs a call per 8 KiB instead of a call (and a flush)
// per byte.
#pragma once

#include <cstdio>

class BlockWriter {
public:
    static constexpr int BlockSize = 8192;

    BlockWriter() = default;
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;
    ~BlockWriter() { Close(); }

    // Takes file (null: no file; the bytes put are dropped), closing any file
    // it held before.
    void Open(std::FILE* file);
    explicit operator bool() const { return File != nullptr; }

    void Put(unsigned char b) {
        if (!File) return;
        Block[Used++] = b;
        if (Used == BlockSize) Drain();
    }

    // Writes what the block holds and closes the file: 1 when every byte put
    // reached the file, 0 on a write error or when no file was open.
    int Close();
    // Closes the file and removes it (name): the job or exchange it held is
    // abandoned.
    void Discard(const char* name);

private:
    void Drain();

    std::FILE* File = nullptr;
    int Used = 0;
    int Failed = 0;
    unsigned char Block[BlockSize] = {};
};
