// The spool files of spooled printing: implementation
#include "printing/spool_name.h"

#include <cstdio>

int NextSpoolCounter(int counter) {
    const int next = counter + 1;
    return next >= 11 || next < 0 ? 0 : next;
}

void MakeSpoolName(int counter, char* out) {
    if (counter < 0 || counter > 10) counter = 0;
    std::snprintf(out, SpoolNameSize, "ZTPRINT.%d", counter);
}
