// The stream language: a byte stream for the terminal and what the screen must
// show along the way, one command per line, "#" starting a comment.
//
//   PUSH "text\e=$%"      bytes (C escapes: \e \r \n \t \0 \\ \" \xNN), one or
//                         more strings, pushed as received blocks
//   BLOCK n               the block size for the pushes that follow (default 500)
//   LOCAL on|off          local mode: what the terminal sends comes back in
//   SPLIT off|on          whether the stream must give the same screens however
//                         its bytes are split into blocks (default on)
//   ?row R = "text"       screen row R (0..25), trailing blanks removed, NUL as space
//   ?history N = "text"   history line N (0 the oldest .. 71 the newest), likewise
//   ?cursor = R,C         the cursor
//   ?host = 60 0d         every byte sent to the host so far, in hex ("?host =": none)
//   ?cell R,C = 0x...     the cell word
//   ?attr R,C = 0x...     the cell word without its character byte
//   ?beeps = n            beeps so far
//   ?lock = n             the typing lock the host set (0 unlocked)
#pragma once

#include <string>
#include <vector>

struct StreamStep {
    enum class Kind { Push, Block, Local, Split, Row, History, Cursor, Host, Cell, Attr, Beeps, Lock };

    Kind What = Kind::Push;
    int Line = 0;        // 1-based line of the script
    std::string Bytes;   // Push: the bytes; Row, History: the text; Host: the bytes sent
    int A = 0;           // Block: the size; Local, Split: 1 on, 0 off; the row, line or count
    int B = 0;           // the column
    unsigned Value = 0;  // Cell, Attr: the word
};

struct StreamScript {
    std::vector<StreamStep> Steps;
    int SplitCheck = 1;  // SPLIT off anywhere in the script clears it
};

// Parses a whole script. On failure returns false with "line N: what" in *error.
bool ParseStreamScript(const std::string& text, StreamScript* script, std::string* error);

// Reads a file (binary) into *text; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* text);
