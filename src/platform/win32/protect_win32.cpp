// The per-user data protection on Windows: CryptProtectData and
// CryptUnprotectData for the current user, with no prompt and no extra
// entropy (crypt32).
#include <windows.h>

#include <wincrypt.h>

#include <cstring>

#include "settings/protect_platform.h"

int PlatformProtect(const char* plain, int len, unsigned char* blob, int size) {
    DATA_BLOB in = {static_cast<DWORD>(len), reinterpret_cast<BYTE*>(const_cast<char*>(plain))};
    DATA_BLOB out = {};
    if (!CryptProtectData(&in, L"FTP", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return 0;
    int n = 0;
    // A blob larger than the caller's buffer is not copied in part; n stays 0, the same answer as
    // a failed call.
    if (out.cbData <= static_cast<DWORD>(size)) {
        std::memcpy(blob, out.pbData, out.cbData);
        n = static_cast<int>(out.cbData);
    }
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return n;
}

int PlatformUnprotect(const unsigned char* blob, int len, char* plain, int size) {
    DATA_BLOB in = {static_cast<DWORD>(len), const_cast<BYTE*>(blob)};
    DATA_BLOB out = {};
    if (size <= 0 ||
        !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return -1;
    int n = -1;
    if (out.cbData < static_cast<DWORD>(size)) {
        std::memcpy(plain, out.pbData, out.cbData);
        plain[out.cbData] = 0;
        n = static_cast<int>(out.cbData);
    }
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return n;
}
