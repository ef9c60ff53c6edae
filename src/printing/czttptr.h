// CZtTPtr: the local printer, raw output on the default printer.
#pragma once

class CZtTPtr {
public:
    /* 1 */ virtual ~CZtTPtr() = default;
    /* 2 */ virtual int StartPrint() = 0;
    /* 3 */ virtual int Write(const char* data, int length) = 0;
    // 1 when the open document was handed to the printer (or none was
    // open), 0 when the printer refused it.
    /* 4 */ virtual int EndPrint() = 0;
    /* 5 */ virtual int PrintFile(const char* path) = 0;
};
