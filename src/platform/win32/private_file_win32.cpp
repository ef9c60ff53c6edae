// A new text file only the current user can read, on Windows: removed first,
// then created (CREATE_NEW) with a protected access list of one entry, full
// access for the user of the process token; opened in text mode.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "control/private_file.h"

namespace {
// The token's user SID into buffer; null when it cannot be read.
PSID CurrentUserSid(unsigned char* buffer, DWORD size) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
    DWORD needed = 0;
    const BOOL ok = GetTokenInformation(token, TokenUser, buffer, size, &needed);
    CloseHandle(token);
    return ok ? reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid : nullptr;
}
}  // namespace

std::FILE* CreatePrivateTextFile(const char* name) {
    DeleteFileA(name);
    alignas(8) unsigned char user[256];
    PSID sid = CurrentUserSid(user, sizeof user);
    if (!sid) return nullptr;
    alignas(8) unsigned char aclBuffer[512];
    PACL acl = reinterpret_cast<PACL>(aclBuffer);
    SECURITY_DESCRIPTOR descriptor;
    if (!InitializeAcl(acl, sizeof aclBuffer, ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, sid) ||
        !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) ||
        !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
        return nullptr;
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
    HANDLE handle = CreateFileA(name, GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wt");
    if (!file) _close(fd);
    return file;
}
