// The command line of davorede-headless:
//
//   davorede-headless [--block N] [--rows N] [--attrs] [--cursor] [--replies]
//                     [--keys LIST] [--local] [--host NAME] [--config DIR] [--printer DIR]
//                     [--choose-file PATH] [--input-box TEXT] [--clock TIME]
//                     [--allow NAME ...] [--allow-all] [FILE]
//   davorede-headless --connect HOST[:PORT] [--method telnet|socket|ssh] [--port N] [--user NAME]
//                     [--send TEXT] [--seconds N] [--until-close] ...
//   either with [--profile unix|host] [--backspace del|bs] [--type TEXT] [--paste FILE]
//   SSH: [--identity KEYFILE] [--password-file FILE] [--passphrase-file FILE]
//        [--known-hosts FILE] [--accept-new-host-key]
//
// Each option is one entry of a table in options.cpp (its name, what kind of
// value it takes, the range of that value, the field it sets), so that a new
// option is one more entry and one more field here.
#pragma once

#include <cstddef>

struct HeadlessOptions {
    static constexpr int MaxBlock = 65536;  // the network delivers 500 at most; larger only wastes memory
    static constexpr int MaxRows = 26;      // rows 0..24 and the spare row 25
    static constexpr int MaxKeys = 256;     // key codes over all --keys options
    static constexpr unsigned MaxKeyCode = 0xFFFF;
    static constexpr int MaxAllowed = 64;  // --allow options

    int BlockSize = 500;  // host bytes per OnReceive call, 1..MaxBlock (larger values are capped)
    int Rows = 25;        // rows 0..Rows-1 are printed, 0..MaxRows
    int ShowAttrs = 0;
    int ShowCursor = 0;
    int ShowReplies = 0;
    int Local = 0;     // local mode: what the terminal sends comes back into it
    int KeyCount = 0;  // keys pressed after the input was fed, in order
    unsigned Keys[MaxKeys] = {};
    const char* Host = nullptr;        // connected (OnConnect) before the stream when given
    const char* Config = nullptr;      // the settings directory instead of the per-user one
    const char* Printer = nullptr;     // the printer's directory: each document a file print-N.bin there
    const char* File = nullptr;        // null or "-": standard input
    const char* Connect = nullptr;     // a host to connect to instead of reading the input
    const char* Method = nullptr;      // "telnet" (also when null) or "socket", the plain socket
    int Port = 0;                      // its port; 0: 23 for Telnet, the "Port" setting for the socket
    const char* User = nullptr;        // the login line's user; null: the "User" setting
    const char* Send = nullptr;        // sent after connecting, with C-style escapes
    int Seconds = 10;                  // the connection ends after this many seconds
    int UntilClose = 0;                // or earlier, when the host closes it
    const char* ChooseFile = nullptr;  // the answer of every file choice; null: cancelled
    const char* InputBox = nullptr;    // typed into every input box, then Enter; null: boxes stay open
    const char* Clock = nullptr;       // "YYYY-MM-DD HH:MM:SS": the local time of the services
    const char* Profile = nullptr;     // "unix" or "host"; null: the host's or every host's setting
    const char* Backspace = nullptr;   // "del" or "bs"; null: the setting, else the profile's
    const char* Type = nullptr;        // typed as the keyboard types, with the escapes of --send
    const char* Paste = nullptr;       // a file whose text is sent as Paste sends it
    int AllowedCount = 0;              // programs the host's requests may start (--allow), in Allowed
    const char* Allowed[MaxAllowed] = {};
    int AllowAll = 0;  // every program a host's request names may start
    // SSH only (--method ssh; --port then defaults to the "Port" setting of
    // "Ssh", 22, and --user to its "User", else the local user):
    const char* Identity = nullptr;        // a private key file, offered first
    const char* PasswordFile = nullptr;    // for tests: its first line answers every password question
    const char* PassphraseFile = nullptr;  // for tests: its first line is the key file's passphrase
    const char* KnownHosts = nullptr;      // the host key store (OpenSSH known_hosts format)
    int AcceptNewHostKey = 0;              // an unknown host key is stored and accepted, not refused
};

enum class ParseResult { Run, Help, Error };

// Fills *options from argv[1..argc-1]. On Error, error holds one line that
// says what was wrong (without the usage text).
ParseResult ParseOptions(int argc, char** argv, HeadlessOptions* options, char* error, std::size_t errorSize);

// The usage text, several lines, each ending in a newline.
const char* UsageText();
