// The local names a file transfer may use. A transfer started by the host
// reads or writes only plain files of the working folder: no drive, no
// folder, no "..", no UNC path (Windows would send the user's login to
// \\host\share), no device (CON, NUL, COM1... reach a device, with any
// extension, and Windows drops a final dot or blank, so "nul." is NUL), and
// it never writes over the terminal's own files (the screen-line store, the
// FTP script, the spool files, the trace log, the programs). Portable, no
// file system calls: the names are judged as text. Also built into ftp.exe,
// which judges the names of a server's listing by the same rules.
#pragma once

// 1 when name (its last path part, or the whole of it) names a device of
// the Windows file system, in any letter case and with any extension.
int IsReservedDeviceName(const char* name);

// 1 when name is one of the terminal's own files (compared without case).
int IsOwnFileName(const char* name);

// 1 when name is a plain name of the working folder that a transfer may
// read: not empty, no path separator or drive colon, not "." or "..", not
// ending in a dot or a blank, no control character, and no device. The
// wildcards * and ? are allowed (a pattern of the working folder).
int PlainLocalName(const char* name);

// 1 when a transfer may write name: a plain local name that is not one of
// the terminal's own files.
int WritableLocalName(const char* name);

// The part of path after its last '/', '\\' or ':' (the whole of it when
// there is none).
const char* LastPathPart(const char* path);

// 1 when text holds * or ?.
int HasWildcard(const char* text);
