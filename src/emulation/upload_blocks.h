// The blocks of an upload over the line, apart from the emulator: the block
// size the host may ask for, the markers between blocks, and the filter that
// keeps the markers out of the data.
#pragma once

#include <cstdio>

namespace Upload {
constexpr char Soh = 0x01;           // another block follows
constexpr char Stx = 0x02;           // the file has ended, or nothing is sent
constexpr unsigned char Next = 'C';  // the host asks for the next block
constexpr int MaxBlock = 10000;      // the largest block the terminal sends
}  // namespace Upload

// The block size after one more decimal digit (byte b, taken as b - 0x30
// whatever it is). Past MaxBlock either way the size stays MaxBlock + 1, so a
// long run of digits never overflows and is refused as a whole.
int AddUploadDigit(int size, unsigned char b);

// Whether the upload can send blocks of this size: 1 to MaxBlock.
inline bool UploadBlockSizeValid(int size) {
    return size >= 1 && size <= Upload::MaxBlock;
}

// Every SOH and STX byte of data becomes 0x00.
void FilterUploadBytes(char* data, int count);

// Reads up to count bytes of file into block and fills the rest of the
// count with 0x00; returns the bytes read.
int ReadUploadBlock(std::FILE* file, char* block, int count);

// The length of an open file (its position goes back to the start), or -1
// when it cannot be told.
long long UploadFileLength(std::FILE* file);
