// The About box's texts: see about_text.h.
#include "view/about_text.h"

#include <cstdio>

// A null key leaves the bare table prefix in out.
void AboutQueryPath(const char* key, char* out, std::size_t size) {
    if (!out || !size) return;
    std::snprintf(out, size, "%s%s", AboutStringTable, key ? key : "");
}

// Only a null value selects the error text; an empty one is shown as empty.
void AboutValueText(const char* value, unsigned long lastError, char* out, std::size_t size) {
    if (!out || !size) return;
    if (value)
        std::snprintf(out, size, "%s", value);
    else
        std::snprintf(out, size, "Error %lu", lastError);
}

// ntFamily is tested first, so NT 4.0 does not fall into the Windows 95 branch. The Win32s mask
// drops the high bits: build 0x80000099 prints as 153.
void AboutSystemLine(int ntFamily, unsigned major, unsigned minor, unsigned long build, char* out,
                     std::size_t size) {
    if (!out || !size) return;
    if (ntFamily)
        std::snprintf(out, size, "Microsoft Windows NT %u.%u (Build: %lu)", major, minor, build);
    else if (major >= 4)
        std::snprintf(out, size, "Microsoft Windows 95  (osv: %u.%u)", major, minor);
    else
        std::snprintf(out, size, "Microsoft Win32s %u.%u (Build: %lu)", major, minor, build & 0x7FFFul);
}
