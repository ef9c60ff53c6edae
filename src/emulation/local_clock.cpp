// The local clock and its fixed-time seam: implementation
#include "emulation/local_clock.h"

#include <cstdio>
#include <cstring>

namespace {
// While this is nonzero, LocalNow copies FixedTime and leaves the system clock unread.
int Fixed = 0;
std::tm FixedTime = {};

// Days from the civil date, for the weekday (0 = Sunday).
int Weekday(int year, int month, int day) {
    // January and February count as months of the year before, so a leap day falls at the end of
    // the counted year. For 2026-01-07 the year becomes 2025 and the sum 2025 + 506 - 20 + 5 + 0 +
    // 7 = 2523, which leaves 3, a Wednesday.
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

int IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

int Clamp(int v, int low, int high) {
    return v < low ? low : v > high ? high : v;
}
}  // namespace

void SetFixedClock(const std::tm* fixed) {
    Fixed = fixed != nullptr;
    if (fixed) FixedTime = *fixed;
}

void LocalNow(std::tm* out) {
    if (Fixed) {
        *out = FixedTime;
        return;
    }
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local) {
        *out = *local;
    } else {
        *out = std::tm{};
        // A zeroed tm would hold day 0 of 1900, so the fallback is 1 January 1970 at midnight.
        out->tm_mday = 1;
        out->tm_year = 70;
    }
}

int ParseClockText(const char* text, std::tm* out) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    if (!text || std::strlen(text) != 19 ||
        std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) !=
            6)
        return 0;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 ||
        minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return 0;
    std::tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_wday = Weekday(year, month, day);
    int yday = day - 1;
    for (int m = 1; m < month; ++m) yday += DaysIn(year, m);
    t.tm_yday = yday;
    t.tm_isdst = -1;
    *out = t;
    return 1;
}

void ClassicTimeText(const std::tm& t, char out[25]) {
    static const char* const days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The clamps keep the name indexes inside their tables and each field at its fixed width, so
    // the text exactly fills out. Second 60 is let through for a leap second.
    std::snprintf(out, 25, "%s %s %2d %02d:%02d:%02d %04d", days[Clamp(t.tm_wday, 0, 6)],
                  months[Clamp(t.tm_mon, 0, 11)], Clamp(t.tm_mday, 1, 31), Clamp(t.tm_hour, 0, 23),
                  Clamp(t.tm_min, 0, 59), Clamp(t.tm_sec, 0, 60), Clamp(t.tm_year + 1900, 0, 9999));
}
