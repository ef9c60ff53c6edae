/*
 * Turns the text of a script into a list of steps, one line at a time. Each line gets its own
 * LineReader; the command word selects the argument grammar in ParseArguments, and the reader's
 * token methods move one shared position forward. A method that fails returns false and leaves its
 * message in the reader, and ParseStreamScript puts the line number in front of it. Parsing ends
 * at the first bad line.
 */
#include "support/stream_script.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr int MaxBlock = 65536;
constexpr int LastBufferRow = 25;
constexpr int LastHistoryLine = 71;
constexpr int LastCol = 79;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A cursor over one line of the script with the few token kinds the language has.
class LineReader {
public:
    explicit LineReader(const std::string& line) : Text(line) {}

    void SkipSpace() {
        while (Pos < Text.size() && (Text[Pos] == ' ' || Text[Pos] == '\t' || Text[Pos] == '\r')) ++Pos;
    }
    // True at the end of the line or at a comment.
    bool AtEnd() {
        SkipSpace();
        return Pos >= Text.size() || Text[Pos] == '#';
    }
    bool Peek(char c) {
        SkipSpace();
        return Pos < Text.size() && Text[Pos] == c;
    }
    bool Expect(char c) {
        if (!Peek(c)) return Fail(std::string("expected '") + c + "'");
        ++Pos;
        return true;
    }
    // Stops at '=' and '#' as well as at blanks, so "?cursor=3,4" yields "?cursor" and leaves the
    // '=' for Expect.
    bool Word(std::string* word) {
        SkipSpace();
        size_t start = Pos;
        while (Pos < Text.size() && Text[Pos] != ' ' && Text[Pos] != '\t' && Text[Pos] != '\r' &&
               Text[Pos] != '=' && Text[Pos] != '#')
            ++Pos;
        *word = Text.substr(start, Pos - start);
        return !word->empty() || Fail("expected a word");
    }
    // Takes no sign, and stops reading once the value passes high: with high 25, "999" is read as
    // far as 99 and then reported as out of range.
    bool Decimal(int* value, int low, int high) {
        SkipSpace();
        long v = 0;
        size_t start = Pos;
        while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9' && v <= high)
            v = v * 10 + (Text[Pos++] - '0');
        if (Pos == start) return Fail("expected a number");
        if (v < low || v > high)
            return Fail("number out of range " + std::to_string(low) + ".." + std::to_string(high));
        *value = static_cast<int>(v);
        return true;
    }
    // The 0x prefix is optional. The digits are counted because a ninth one could wrap a 32-bit v;
    // "000000001" is therefore refused too, although its value is small.
    bool Hex32(unsigned* value) {
        SkipSpace();
        if (Text.compare(Pos, 2, "0x") == 0 || Text.compare(Pos, 2, "0X") == 0) Pos += 2;
        unsigned long v = 0;
        int digits = 0;
        for (int d; Pos < Text.size() && (d = HexDigit(Text[Pos])) >= 0; ++Pos, ++digits) v = v * 16 + d;
        if (digits < 1 || digits > 8) return Fail("expected a hex word of 1 to 8 digits");
        *value = static_cast<unsigned>(v);
        return true;
    }
    // A byte must be followed by a blank or the end of the line: "60 0d" gives two bytes, while
    // "600d" fails, and so does "0d#" with the comment directly behind it.
    bool HexByte(unsigned char* value) {
        SkipSpace();
        int hi = Pos < Text.size() ? HexDigit(Text[Pos]) : -1;
        int lo = Pos + 1 < Text.size() ? HexDigit(Text[Pos + 1]) : -1;
        bool alone =
            Pos + 2 >= Text.size() || Text[Pos + 2] == ' ' || Text[Pos + 2] == '\t' || Text[Pos + 2] == '\r';
        if (hi < 0 || lo < 0 || !alone) return Fail("expected a byte as two hex digits");
        *value = static_cast<unsigned char>(hi * 16 + lo);
        Pos += 2;
        return true;
    }
    // Between the quotes '#' and blanks are plain text, because nothing here calls SkipSpace or
    // AtEnd after the opening quote.
    bool Quoted(std::string* out) {
        if (!Expect('"')) return false;
        out->clear();
        while (Pos < Text.size() && Text[Pos] != '"') {
            char c = Text[Pos++];
            if (c != '\\') {
                out->push_back(c);
                continue;
            }
            // A backslash as the last character of the line ends up in the unterminated-string
            // error below.
            if (Pos >= Text.size()) break;
            if (!Escape(Text[Pos++], out)) return false;
        }
        if (Pos >= Text.size()) return Fail("unterminated string");
        ++Pos;
        return true;
    }
    // Keeps the first message, which is the one nearest the cause, and returns false so that
    // callers can return its result directly.
    bool Fail(const std::string& what) {
        if (Error.empty()) Error = what;
        return false;
    }
    const std::string& GetError() const { return Error; }

private:
    bool Escape(char c, std::string* out) {
        switch (c) {
            case 'e':
                out->push_back('\x1b');
                return true;
            case 'r':
                out->push_back('\r');
                return true;
            case 'n':
                out->push_back('\n');
                return true;
            case 't':
                out->push_back('\t');
                return true;
            case '0':
                // Takes the single digit only, not a C octal escape: \012 gives a NUL followed by
                // the characters 1 and 2.
                out->push_back('\0');
                return true;
            case '\\':
                out->push_back('\\');
                return true;
            case '"':
                out->push_back('"');
                return true;
            // Exactly two digits are used, unlike in C, so \x41B gives "AB".
            case 'x': {
                int hi = Pos < Text.size() ? HexDigit(Text[Pos]) : -1;
                int lo = Pos + 1 < Text.size() ? HexDigit(Text[Pos + 1]) : -1;
                if (hi < 0 || lo < 0) return Fail("\\x needs two hex digits");
                out->push_back(static_cast<char>(hi * 16 + lo));
                Pos += 2;
                return true;
            }
            default:
                return Fail(std::string("unknown escape \\") + c);
        }
    }

    // A reference, not a copy: the line must outlive the reader, as it does in the loop of
    // ParseStreamScript.
    const std::string& Text;
    size_t Pos = 0;
    std::string Error;
};

bool OnOff(LineReader& in, int* value) {
    std::string word;
    if (!in.Word(&word)) return false;
    // The comma operator stores the value first and then returns true.
    if (word == "on") return *value = 1, true;
    if (word == "off") return *value = 0, true;
    return in.Fail("expected on or off");
}

bool RowCol(LineReader& in, StreamStep* step) {
    return in.Decimal(&step->A, 0, LastBufferRow) && in.Expect(',') && in.Decimal(&step->B, 0, LastCol);
}

// The arguments of one command, after its name.
bool ParseArguments(const std::string& name, LineReader& in, StreamStep* step) {
    using K = StreamStep::Kind;
    if (name == "PUSH") {
        step->What = K::Push;
        std::string part;
        // Adjacent strings are joined into one step, so PUSH "ab" "cd" pushes abcd; at least one
        // string is required.
        do {
            if (!in.Quoted(&part)) return false;
            step->Bytes += part;
        } while (in.Peek('"'));
        return true;
    }
    // The kind is set before the argument is parsed, and only the parser's result is returned. A
    // failure may leave the step half filled, but the caller then drops it.
    if (name == "BLOCK") return step->What = K::Block, in.Decimal(&step->A, 1, MaxBlock);
    if (name == "LOCAL") return step->What = K::Local, OnOff(in, &step->A);
    if (name == "SPLIT") return step->What = K::Split, OnOff(in, &step->A);
    if (name == "?row") {
        step->What = K::Row;
        return in.Decimal(&step->A, 0, LastBufferRow) && in.Expect('=') && in.Quoted(&step->Bytes);
    }
    if (name == "?history") {
        step->What = K::History;
        return in.Decimal(&step->A, 0, LastHistoryLine) && in.Expect('=') && in.Quoted(&step->Bytes);
    }
    if (name == "?cursor") {
        step->What = K::Cursor;
        // The cursor may be at column 80, one past the last cell, whereas RowCol stops at 79.
        return in.Expect('=') && in.Decimal(&step->A, 0, LastBufferRow) && in.Expect(',') &&
               in.Decimal(&step->B, 0, LastCol + 1);
    }
    if (name == "?host") {
        step->What = K::Host;
        if (!in.Expect('=')) return false;
        // The list may be empty: "?host =" leaves Bytes empty, which stands for nothing sent.
        while (!in.AtEnd()) {
            unsigned char byte = 0;
            if (!in.HexByte(&byte)) return false;
            step->Bytes.push_back(static_cast<char>(byte));
        }
        return true;
    }
    if (name == "?cell" || name == "?attr") {
        step->What = name == "?cell" ? K::Cell : K::Attr;
        return RowCol(in, step) && in.Expect('=') && in.Hex32(&step->Value);
    }
    if (name == "?beeps") return step->What = K::Beeps, in.Expect('=') && in.Decimal(&step->A, 0, 1 << 30);
    if (name == "?lock") return step->What = K::Lock, in.Expect('=') && in.Decimal(&step->A, 0, 255);
    return in.Fail("unknown command \"" + name + "\"");
}

}  // namespace

bool ParseStreamScript(const std::string& text, StreamScript* script, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        LineReader in(line);
        // Blank and comment lines add no step but are still counted, so the number in an error
        // matches the script.
        if (in.AtEnd()) continue;
        StreamStep step;
        step.Line = number;
        std::string name;
        bool ok = in.Word(&name) && ParseArguments(name, in, &step);
        // Catches leftovers such as the 20 in "BLOCK 10 20", which the argument parser leaves
        // unread.
        if (ok && !in.AtEnd()) ok = in.Fail("unexpected text after the command");
        if (!ok) {
            *error = "line " + std::to_string(number) + ": " + in.GetError();
            // The steps of the earlier lines stay in *script, so a caller should not use it after
            // a failure.
            return false;
        }
        // Applies to the whole script: a later SPLIT on does not set the flag again.
        if (step.What == StreamStep::Kind::Split && !step.A) script->SplitCheck = 0;
        script->Steps.push_back(step);
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    // Only a real read error counts. An empty file sets the fail bit of the output stream, not of
    // in, and so gives an empty text and true.
    return !in.bad();
}
