// The blocks of an upload over the line: implementation
#include "emulation/upload_blocks.h"

#include <cstring>

int AddUploadDigit(int size, unsigned char b) {
    // The sum is made in 64 bits and tested before it is narrowed. From MaxBlock + 1 even a zero
    // byte gives 100010 - 48 = 99962, so the size can't come back into range.
    const long long next = static_cast<long long>(size) * 10 + (static_cast<int>(b) - 0x30);
    if (next > Upload::MaxBlock || next < -Upload::MaxBlock) return Upload::MaxBlock + 1;
    return static_cast<int>(next);
}

void FilterUploadBytes(char* data, int count) {
    for (int i = 0; i < count; ++i) {
        if (data[i] == Upload::Soh || data[i] == Upload::Stx) data[i] = 0;
    }
}

int ReadUploadBlock(std::FILE* file, char* block, int count) {
    if (count <= 0) return 0;
    std::size_t n = file ? std::fread(block, 1, static_cast<std::size_t>(count), file) : 0;
    // A short read or a null file still yields a full block of count bytes.
    std::memset(block + n, 0, static_cast<std::size_t>(count) - n);
    return static_cast<int>(n);
}

long long UploadFileLength(std::FILE* file) {
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long long length = std::ftell(file);
    // Without this seek the next read would start at the end.
    if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
    return length;
}
