// An FTP server's account in the settings: "User" and "Password" in the
// section named after the server. The password is stored in protected form
// ("DPAPI:" and the protected bytes in hexadecimal, only the current user can
// turn it back); a value without the prefix is the earlier stored form, each
// character's code shifted up by ShiftOffset, read by shifting back.
#pragma once

namespace FtpAccount {
constexpr int FieldSize = 100;            // host, user and password: at most 99 characters
constexpr int StoredPasswordSize = 1024;  // the protected form is longer than the password
constexpr int ShiftOffset = 5;
constexpr const char* ProtectedPrefix = "DPAPI:";
// Where the server and the mode of the user's last FTP choice are kept, for
// the Download / Upload dialog to start with: a section that is no server's
// (no host name holds a blank and these words).
constexpr const char* LastSection = "FTP Transfer";
constexpr const char* LastServerKey = "Last Server";
constexpr const char* LastModeKey = "Last Mode";  // "binary" or "ascii"
}  // namespace FtpAccount

// 1 when the section named server is an FTP account: one that the FTP
// Settings dialog wrote, which always stores a "Password" (in either form).
// Other sections with a "User" ("Tcp" holds the socket login's) are none.
int IsFtpAccount(const char* server);

// "User" of the server's section into out (size bytes); empty when none is
// stored (the default "NULL" of a missing value counts as none) or the
// section is no FTP account.
void ReadFtpUser(const char* server, char* out, int size);
// "Password" of the server's section as plain text into out (size bytes):
// the protected form unprotected, the shifted form shifted back; empty when
// none is stored or it cannot be unprotected. A password read in the
// shifted form is written back in the protected form.
void ReadFtpPassword(const char* server, char* out, int size);

// What the FTP Settings dialog stores: nothing for an empty host; else "User"
// then "Password" (protected) in the section of the host in lower case.
// Returns 1 when both were written, 0 when nothing was or the password could
// not be protected (then no password is written: never as plain text).
int StoreFtpAccount(const char* host, const char* user, const char* password);

// The stored text of a password: the protected form into out; 0 when it
// cannot be protected.
int ProtectFtpPassword(const char* password, char* out, int size);
// The plain text of a stored value (either form) into out.
void UnprotectFtpPassword(const char* stored, char* out, int size);

// The server last named in FTP Settings or in a Download / Upload, stored
// in lower case as the account's section is; nothing for an empty host.
void StoreFtpLastServer(const char* host);
// The mode of the last Download / Upload: text 1 is "ascii", else "binary".
void StoreFtpLastMode(int text);
// The stored server into server (size bytes, empty when none) and the
// stored mode: 1 for "ascii", 0 for "binary" or none stored.
void ReadFtpLastChoice(char* server, int size, int* text);
