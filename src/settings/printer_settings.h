// What the Setup Local Printers dialog reads and stores: the four printer
// names of section "Printers" ("Printer1" to "Printer4"), and the printer
// names of the profile's "Devices" section as its key list gives them. The
// stored names are configuration only: printing always goes to the default
// printer.
#pragma once

constexpr int PrinterSlots = 4;
constexpr unsigned PrinterNameSize = 100;  // the read size of "Printer1".."Printer4"
constexpr unsigned DeviceListSize = 1000;  // the read size of the "Devices" key list

// "Printer<n>" of "Printers" (n 1..4) into out (PrinterNameSize bytes),
// default "NULL"; out is empty for any other n.
void ReadStoredPrinter(int n, char* out);
// Stores name as "Printer<n>" (n 1..4): 1 when it was stored; 0 for another
// n, or a name the read would cut (PrinterNameSize characters or more).
int StorePrinter(int n, const char* name);

// The names in a profile key list (names each ending in NUL, the list ending
// in an empty name, all within size bytes): calls take(name) for each, in
// order. A list without its last terminator ends at size.
template <typename Take>
void ForEachListedName(const char* list, unsigned size, Take take) {
    unsigned at = 0;
    while (list && at < size && list[at]) {
        unsigned end = at;
        while (end < size && list[end]) ++end;
        if (end >= size) break;  // a name cut by the buffer's end is not a printer's name
        take(list + at);
        at = end + 1;
    }
}
