// The spool files of spooled printing: the counter that numbers them and the
// name each job writes, "ZTPRINT." and the number in decimal. The counter
// runs 1..10, then 0, and round again, so that eleven names are reused in turn.
#pragma once

constexpr int SpoolNameSize = 14;  // "ZTPRINT." and up to two digits, with room to spare

// The counter after counter: one more, and 0 after 10.
int NextSpoolCounter(int counter);
// "ZTPRINT.<counter>" into out (SpoolNameSize bytes); a counter outside
// 0..10 is taken as 0.
void MakeSpoolName(int counter, char* out);
