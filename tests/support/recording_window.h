// RecordingWindow: a CZtTVwWin that writes one text line per call, for the
// tests, the fuzz target and debugging. The answers it gives (message-box
// result, chosen file, product version) are settable. (Focus and minimised are
// not answers: the buffer is told them, CZtTScrBuf::SetWindowFocus.)
//
// Line formats (numbers in decimal, separated by one space):
//   Invalidate top left bottom right     InvalidateAll
//   ScrollRowsUp top bottom              ShiftCells row col count
//   PlaceCaret row col     ShowCaret 0|1     MakeCaret 0|1
//   SetWindowTitle <text>                ShowMessageBox <text>|<caption>|<type>
//   SimpleBeep                           AddRecentHost <host>
//   BrowseFile <pattern>                 OpenProgress     StepProgress     CloseProgress
//   SetProgressRange low high            OpenInputBox row col width height <text>
//   WritePoleDisplay <text>              GetProductVersion
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "view/cztvwwin.h"

class RecordingWindow : public CZtTVwWin {
public:
    // --- Answers -------------------------------------------------------------
    int MessageBoxResult = 1;  // IDOK
    std::string BrowseResult;  // "" is a cancelled dialog
    std::string ProductVersion = kProductVersion;

    // --- Recording -------------------------------------------------------------
    bool Record = true;        // false: count the calls, keep no lines
    size_t MaxLines = 100000;  // beyond it lines are dropped (counted in Dropped)
    std::vector<std::string> Lines;
    size_t Calls = 0;
    size_t Dropped = 0;

    void Clear() {
        Lines.clear();
        Dropped = 0;
    }
    // How many recorded lines are exactly line / start with prefix.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : Lines) n += l == line;
        return n;
    }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : Lines) n += l.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    // The lines that start with prefix, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : Lines)
            if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
        return out;
    }
    // Every line, each ended by a newline.
    std::string Text() const {
        std::string s;
        for (const auto& l : Lines) s += l + "\n";
        return s;
    }

    // --- CZtTVwWin -------------------------------------------------------------
    void Invalidate(int top, int left, int bottom, int right) override {
        if (Take()) Lines.push_back("Invalidate " + Nums({top, left, bottom, right}));
    }
    void InvalidateAll() override {
        if (Take()) Lines.push_back("InvalidateAll");
    }
    void ScrollRowsUp(int top, int bottom) override {
        if (Take()) Lines.push_back("ScrollRowsUp " + Nums({top, bottom}));
    }
    void ShiftCells(int row, int col, int count) override {
        if (Take()) Lines.push_back("ShiftCells " + Nums({row, col, count}));
    }
    void PlaceCaret(int row, int col) override {
        if (Take()) Lines.push_back("PlaceCaret " + Nums({row, col}));
    }
    void ShowCaret(int show) override {
        if (Take()) Lines.push_back(std::string("ShowCaret ") + (show ? "1" : "0"));
    }
    void MakeCaret(int line) override {
        if (Take()) Lines.push_back(std::string("MakeCaret ") + (line ? "1" : "0"));
    }
    void SetWindowTitle(const char* text) override {
        if (Take()) Lines.push_back(std::string("SetWindowTitle ") + Str(text));
    }
    int ShowMessageBox(const char* text, const char* caption, unsigned type) override {
        if (Take())
            Lines.push_back("ShowMessageBox " + Str(text) + "|" + Str(caption) + "|" + std::to_string(type));
        return MessageBoxResult;
    }
    void SimpleBeep() override {
        if (Take()) Lines.push_back("SimpleBeep");
    }
    void AddRecentHost(const char* host) override {
        if (Take()) Lines.push_back("AddRecentHost " + Str(host));
    }
    const char* BrowseFile(const char* pattern) override {
        if (Take()) Lines.push_back("BrowseFile " + Str(pattern));
        return BrowseResult.c_str();
    }
    void OpenProgress() override {
        if (Take()) Lines.push_back("OpenProgress");
    }
    void SetProgressRange(int low, int high) override {
        if (Take()) Lines.push_back("SetProgressRange " + Nums({low, high}));
    }
    void StepProgress() override {
        if (Take()) Lines.push_back("StepProgress");
    }
    void CloseProgress() override {
        if (Take()) Lines.push_back("CloseProgress");
    }
    void OpenInputBox(int row, int col, int width, int height, const char* text) override {
        if (Take()) Lines.push_back("OpenInputBox " + Nums({row, col, width, height}) + " " + Str(text));
    }
    void WritePoleDisplay(const char* text) override {
        if (Take()) Lines.push_back("WritePoleDisplay " + Str(text));
    }
    void GetProductVersion(char* out) override {
        if (Take()) Lines.push_back("GetProductVersion");
        if (out) std::memcpy(out, ProductVersion.c_str(), ProductVersion.size() + 1);
    }

protected:
    // Called before the line of any call is kept (see PaintEffectWindow).
    virtual void BeforeLine() {}
    // The numbers of a line, separated by one space.
    static std::string Nums(std::initializer_list<int> values) {
        std::string s;
        for (int v : values) {
            if (!s.empty()) s += ' ';
            s += std::to_string(v);
        }
        return s;
    }

private:
    // Counts the call; true when its line is to be kept (the line is built
    // only then, so that a run with Record off stays cheap).
    bool Take() {
        ++Calls;
        if (!Record) return false;
        BeforeLine();
        if (Lines.size() >= MaxLines) {
            ++Dropped;
            return false;
        }
        return true;
    }
    static std::string Str(const char* s) { return s ? s : "(null)"; }
};
