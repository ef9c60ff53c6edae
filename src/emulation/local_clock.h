// The local clock of the host-driven services, with a seam: a fixed time can
// be set (the tests, and davorede-headless --clock), and then every reading
// gives it. Also the classic 24-character time text ("Wed Jan  7 09:05:03
// 2026") that the spreadsheet export names its file after.
#pragma once

#include <ctime>

// The time every LocalNow gives from now on; null returns to the system clock.
void SetFixedClock(const std::tm* fixed);
void LocalNow(std::tm* out);

// "YYYY-MM-DD HH:MM:SS" into *out (weekday and day of the year filled in);
// 0 when the text is not a valid time of that form.
int ParseClockText(const char* text, std::tm* out);

// The classic text of t: weekday, month, day padded with a blank, hh:mm:ss and
// the four-digit year, 24 characters and a zero byte (years outside 0..9999
// are written as 0000 or 9999, so that the text keeps its length).
void ClassicTimeText(const std::tm& t, char out[25]);
