// How the terminal connects to a host and which keyboard it gives it: the
// method (Telnet or the plain socket), the port, the login line's user, the
// host profile and what Backspace sends. Each host may keep its own values
// in its section of the settings (beside its "keyboard" key); a host without
// them takes the values of section "Tcp", which stay the defaults:
//
//   section   key          values                   missing or not one of them
//   <host>    "Method"     "telnet", "socket"       "Method" of "Tcp"
//   <host>    "Port"       1..65535, decimal        Telnet 23; socket "Port" of "Tcp"
//   <host>    "LoginUser"  the login line's user    "User" of "Tcp"
//   <host>    "Profile"    "host", "unix"           "Profile" of "Tcp", else "host"
//   <host>    "Backspace"  "del", "bs"              "Backspace" of "Tcp", else the profile's
//   <host>    "KeyFile"    an SSH key file's path   none: no key is offered
//
// The key file is the host's own only: one key for every host would offer
// each server the same identity.
// The user is "LoginUser", not "User": a host's section also holds the FTP
// account of that host, whose "User" is the FTP login.
#pragma once

// The connection methods, stored by name; a further method is one more name.
enum class ConnectMethod : int { Telnet = 0, Socket = 1, Ssh = 2 };
// The host profiles: "Host application" is the terminal as the host
// applications it was made for expect it; "Unix (wy50)" what the terminfo
// entry wy50 declares, for shells, curses programs and login.
enum class HostProfile : int { HostApplication = 0, Unix = 1 };

constexpr int TelnetDefaultPort = 23;
constexpr int SshDefaultPort = 22;    // unless "Port" of section "Ssh" says otherwise
constexpr int HostUserSize = 100;     // the login user, at most 99 characters
constexpr int HostKeyFileSize = 260;  // an SSH key file's path, at most 259 characters

struct HostConnection {
    ConnectMethod Method = ConnectMethod::Telnet;
    int Port = TelnetDefaultPort;
    // The login line's user; empty: the "User" setting of "Tcp" as read.
    char User[HostUserSize] = {};
    HostProfile Profile = HostProfile::HostApplication;
    int BackspaceDel = 0;  // Backspace sends DEL (0x7F); 0: BS (0x08)
    // The OpenSSH key file offered to an SSH server; empty: none.
    char KeyFile[HostKeyFileSize] = {};
};

// The names the settings and the command lines use, and back: 1 when text
// is one of them.
const char* MethodName(ConnectMethod method);   // "telnet", "socket", "ssh"
const char* MethodLabel(ConnectMethod method);  // "Telnet", "Socket", "SSH"
const char* ProfileName(HostProfile profile);   // "host", "unix"
const char* ProfileLabel(HostProfile profile);  // "Host application", "Unix (wy50)"
int ParseMethodName(const char* text, ConnectMethod* out);
int ParseProfileName(const char* text, HostProfile* out);
int ParseBackspaceName(const char* text, int* del);  // "del" 1, "bs" 0
// The port number of a "Port" setting: decimal digits (blanks around them
// allowed) of a number from 1 to 65535; 0 for any other text (a missing
// setting, "NULL", a letter among the digits, 0, a number past 65535), which
// names no port: a wrapped or misread number would connect to another
// service.
int PortFromText(const char* text);

// Whether port is one a TCP connection can be made to (1..65535).
inline int IsValidPort(int port) {
    return port >= 1 && port <= 65535;
}
// A port: decimal digits only, 1..65535.
int ParsePortText(const char* text, int* port);

// What Backspace sends in a profile when nothing says otherwise: DEL in the
// Unix profile, BS in the host applications' one.
inline int ProfileBackspaceDel(HostProfile profile) {
    return profile == HostProfile::Unix ? 1 : 0;
}

// The values of host (null or empty: the defaults for every host) from the
// settings, each of its own else of "Tcp" else built in. With method not
// null that method is taken whatever the settings say, and the port is read
// for it.
void ReadHostConnection(const char* host, HostConnection* out, const ConnectMethod* method = nullptr);

// Stores conn as host's own values: each value that differs from every
// host's; one equal to it is stored empty, so that the host follows every
// host's value from then on.
void StoreHostConnection(const char* host, const HostConnection& conn);

// The profile and Backspace for every host without its own: written into
// "Tcp". A host's own values stay and go on winning for that host.
void StoreProfileForAllHosts(HostProfile profile, int backspaceDel);

// One line that says how host is connected: "host - Telnet 23", "host -
// Socket 5000 - Unix (wy50)" (the profile only when it is not the host
// applications' one). Cut to size - 1 characters.
void DescribeConnection(const char* host, const HostConnection& conn, char* out, int size);

// The connection as one text of at most 127 characters, for the recently-used
// list: "METHOD PORT PROFILE BACKSPACE USER". Decode gives 0 for a text that
// is not such a line (an entry stored before the list kept them).
void EncodeConnection(const HostConnection& conn, char* out, int size);
int DecodeConnection(const char* text, HostConnection* out);
