// The per-user data protection of the platform seam: text that only the
// current user can turn back into plain text (CryptProtectData on Windows).
// POSIX has no such store: there both calls fail and nothing is protected.
#pragma once

// Protects len bytes of plain into blob (size bytes): the blob's length, or
// 0 when it cannot be done or does not fit.
int PlatformProtect(const char* plain, int len, unsigned char* blob, int size);
// Turns blob back into plain text (NUL-terminated, at most size - 1 bytes):
// the text's length, or -1 when blob is not this user's or is damaged.
int PlatformUnprotect(const unsigned char* blob, int len, char* plain, int size);
