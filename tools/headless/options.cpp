/*
 * Turns the command line into a HeadlessOptions by looking each option up in one table, whose
 * entry decides how the value is read, checked and stored. ParseOptions walks argv once from left
 * to right, handing numbers and key lists to helpers, and checks the method, profile, Backspace
 * and connect texts only after the walk. The first problem ends the parse with a message in the
 * caller's buffer, and fields set before it keep their values. Texts are stored as pointers into
 * argv, so argv must outlive the options. The usage text is separate from the table and has to be
 * changed along with it.
 */
#include "headless/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What an option does with its value. A flag sets its field to 1; a number is
// checked against Min; above Max it is an error unless CapAtMax says to cap it.
// A key list appends comma-separated hexadecimal key codes to Keys; its field
// is the count, which may not pass Max. A text (not empty) is kept in its
// text field. A text list appends its value to Allowed; its field is the
// count, which may not pass Max.
enum class Kind { Flag, Number, KeyList, Text, TextList };

// Field and TextField are pointers to members, so one table can serve every field. A Text rule has
// a null Field and the other kinds a null TextField, so What must be looked at before either is
// used. Min and CapAtMax are read only for a Number; Max also limits the two list kinds.
struct OptionRule {
    const char* Name;
    Kind What;
    int HeadlessOptions::*Field;
    long Min;
    long Max;
    int CapAtMax;
    const char* HeadlessOptions::*TextField = nullptr;
};

// The order of the rows does not matter, because names are matched in full. --block is the only
// row that caps: a larger number becomes MaxBlock, while --rows above MaxRows is an error.
constexpr OptionRule Rules[] = {
    {"--block", Kind::Number, &HeadlessOptions::BlockSize, 1, HeadlessOptions::MaxBlock, 1},
    {"--rows", Kind::Number, &HeadlessOptions::Rows, 0, HeadlessOptions::MaxRows, 0},
    {"--attrs", Kind::Flag, &HeadlessOptions::ShowAttrs, 0, 1, 0},
    {"--cursor", Kind::Flag, &HeadlessOptions::ShowCursor, 0, 1, 0},
    {"--replies", Kind::Flag, &HeadlessOptions::ShowReplies, 0, 1, 0},
    {"--keys", Kind::KeyList, &HeadlessOptions::KeyCount, 0, HeadlessOptions::MaxKeys, 0},
    {"--local", Kind::Flag, &HeadlessOptions::Local, 0, 1, 0},
    {"--host", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Host},
    {"--config", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Config},
    {"--printer", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Printer},
    {"--connect", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Connect},
    {"--method", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Method},
    {"--port", Kind::Number, &HeadlessOptions::Port, 1, 65535, 0},
    {"--user", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::User},
    {"--send", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Send},
    {"--seconds", Kind::Number, &HeadlessOptions::Seconds, 0, 3600, 0},
    {"--until-close", Kind::Flag, &HeadlessOptions::UntilClose, 0, 1, 0},
    {"--choose-file", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::ChooseFile},
    {"--input-box", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::InputBox},
    {"--clock", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Clock},
    {"--profile", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Profile},
    {"--backspace", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Backspace},
    {"--type", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Type},
    {"--paste", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Paste},
    {"--allow", Kind::TextList, &HeadlessOptions::AllowedCount, 0, HeadlessOptions::MaxAllowed, 0},
    {"--allow-all", Kind::Flag, &HeadlessOptions::AllowAll, 0, 1, 0},
    {"--identity", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Identity},
    {"--password-file", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::PasswordFile},
    {"--passphrase-file", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::PassphraseFile},
    {"--known-hosts", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::KnownHosts},
    {"--accept-new-host-key", Kind::Flag, &HeadlessOptions::AcceptNewHostKey, 0, 1, 0},
};

// The words that end the message "NAME needs ...". The default serves Number; flags take no value
// and never get here.
const char* ValueWanted(Kind kind) {
    switch (kind) {
        case Kind::KeyList:
            return "a list of key codes";
        case Kind::Text:
        case Kind::TextList:
            return "a value";
        default:
            return "a number";
    }
}

// name need not end at length: for "--rows=5" the length is 6 and '=' follows. Comparing the
// lengths first keeps "--allow" from matching "--allow-all" and refuses shortened names such as
// "--row".
const OptionRule* FindRule(const char* name, std::size_t length) {
    for (const OptionRule& rule : Rules) {
        if (std::strlen(rule.Name) == length && std::strncmp(rule.Name, name, length) == 0) return &rule;
    }
    return nullptr;
}

// A decimal number, digits only, that fits a long.
int ParseNumber(const char* text, long* value) {
    // strtol itself would skip leading spaces and take a sign, so the first character must be a
    // digit. This refuses "", " 5", "+5" and "-1".
    if (!text || *text < '0' || *text > '9') return 0;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would make a good number
    // fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // end must have reached the end of the text, so "25x" is refused instead of being read as 25.
    if (errno == ERANGE || *end != 0) return 0;
    *value = v;
    return 1;
}

// The field is written only after every check has passed, so a refused number leaves the earlier
// or default value in place.
int SetNumber(const OptionRule& rule, const char* text, HeadlessOptions* options, char* error,
              std::size_t errorSize) {
    long value = 0;
    if (!ParseNumber(text, &value)) {
        std::snprintf(error, errorSize, "%s needs a number, not \"%s\"", rule.Name, text ? text : "");
        return 0;
    }
    // Capping has to come before the range check, or a large --block would be refused. The lower
    // limit is never adjusted: --block 0 is still an error.
    if (value > rule.Max && rule.CapAtMax) value = rule.Max;
    if (value < rule.Min || value > rule.Max) {
        std::snprintf(error, errorSize, "%s must be %ld to %ld, not %s", rule.Name, rule.Min, rule.Max, text);
        return 0;
    }
    // The cast loses nothing, since the value now lies between Min and Max and the limits of the
    // Number rows fit an int.
    options->*rule.Field = static_cast<int>(value);
    return 1;
}

// One key code: hexadecimal digits, with or without "0x", at most MaxKeyCode.
int ParseKeyCode(const char* text, std::size_t length, unsigned* code) {
    // The prefix is dropped only when something follows it: "0x10A" becomes "10A", while a bare
    // "0x" stays whole and fails at its 'x'.
    if (length > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2, length -= 2;
    if (length == 0) return 0;
    unsigned long value = 0;
    // Bounded by length because a comma, not a zero, may follow the code. "10A" goes through 1 and
    // 16 to 266, which is 0x10A.
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return 0;
        value = value * 16 + static_cast<unsigned long>(digit);
        // Checked after each digit, so value stops growing just above the limit and cannot
        // overflow however long the text is. Leading zeros do no harm.
        if (value > HeadlessOptions::MaxKeyCode) return 0;
    }
    *code = static_cast<unsigned>(value);
    return 1;
}

// Appends the codes of one --keys value. count refers to the field itself, so a second --keys
// continues where the first stopped: "10A,11B" and then "20" give three keys in that order. Codes
// before a bad one are already stored when the error is returned.
int AddKeys(const OptionRule& rule, const char* text, HeadlessOptions* options, char* error,
            std::size_t errorSize) {
    int& count = options->*rule.Field;
    const char* item = text;
    for (;;) {
        const char* comma = std::strchr(item, ',');
        // An empty item, as in "10A,,11B" or after a trailing comma, has length 0, and
        // ParseKeyCode refuses it.
        const std::size_t length = comma ? static_cast<std::size_t>(comma - item) : std::strlen(item);
        unsigned code = 0;
        if (!ParseKeyCode(item, length, &code)) {
            std::snprintf(error, errorSize, "%s: \"%.*s\" is not a key code (hexadecimal, 0 to %X)",
                          rule.Name, static_cast<int>(length), item, HeadlessOptions::MaxKeyCode);
            return 0;
        }
        // Tested before the store, so that count never passes Max and no key is written beyond it.
        if (count >= rule.Max) {
            std::snprintf(error, errorSize, "%s: more than %ld keys", rule.Name, rule.Max);
            return 0;
        }
        options->Keys[count++] = code;
        if (!comma) return 1;
        item = comma + 1;
    }
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv, HeadlessOptions* options, char* error,
                         std::size_t errorSize) {
    // Makes error a valid empty string even when nothing goes wrong; with a size of 0 the buffer
    // is not touched.
    if (errorSize) error[0] = 0;
    int optionsEnded = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "-" has no second character and so counts as the input file. After "--"
        // everything does, even a name such as "--rows".
        int isOption = !optionsEnded && arg[0] == '-' && arg[1] != 0;
        if (!isOption) {
            // Input is one file at most; a second name is an error and does not replace the first.
            if (options->File) {
                std::snprintf(error, errorSize, "only one input file can be given (\"%s\" and \"%s\")",
                              options->File, arg);
                return ParseResult::Error;
            }
            options->File = arg;
            continue;
        }
        // Only a "--" in an option's place gets here. One that follows an option needing a value
        // is taken as that value, and a second one is a file name.
        if (std::strcmp(arg, "--") == 0) {
            optionsEnded = 1;
            continue;
        }
        // Ends the parse at once, so mistakes further along are not reported, though an earlier
        // one has already won. Help is not in the table, so "--help=x" is an unknown option.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return ParseResult::Help;

        // "--name value" or "--name=value".
        const char* equals = std::strchr(arg, '=');
        // The first '=' divides name and value, so "--send=a=b" is --send with the value "a=b".
        std::size_t nameLength = equals ? static_cast<std::size_t>(equals - arg) : std::strlen(arg);
        const OptionRule* rule = FindRule(arg, nameLength);
        if (!rule) {
            std::snprintf(error, errorSize, "unknown option \"%s\"", arg);
            return ParseResult::Error;
        }
        if (rule->What == Kind::Flag) {
            // Even an empty value, as in "--local=", is refused, because only the '=' is looked
            // at.
            if (equals) {
                std::snprintf(error, errorSize, "%s takes no value", rule->Name);
                return ParseResult::Error;
            }
            options->*rule->Field = 1;
            continue;
        }
        const char* value = equals ? equals + 1 : nullptr;
        if (!value) {
            // The next argument is taken whatever it looks like: "--send --local" sends the text
            // "--local" and does not turn local mode on. The ++i below keeps it from being parsed
            // again.
            if (i + 1 >= argc) {
                std::snprintf(error, errorSize, "%s needs %s", rule->Name, ValueWanted(rule->What));
                return ParseResult::Error;
            }
            value = argv[++i];
        }
        if (rule->What == Kind::Text) {
            // Covers both "--host=" and an empty argument after --host. A null field therefore
            // means not given, and a set one is never empty.
            if (!*value) {
                std::snprintf(error, errorSize, "%s needs %s", rule->Name, ValueWanted(rule->What));
                return ParseResult::Error;
            }
            // Given twice, the later text replaces the earlier one, unlike --keys and --allow,
            // which add up.
            options->*rule->TextField = value;
            continue;
        }
        if (rule->What == Kind::TextList) {
            int& count = options->*rule->Field;
            // Both failures share one branch. The empty value is told apart first, so it gets its
            // own message even when the list is full.
            if (!*value || count >= rule->Max) {
                if (*value)
                    std::snprintf(error, errorSize, "%s: more than %ld given", rule->Name, rule->Max);
                else
                    std::snprintf(error, errorSize, "%s needs %s", rule->Name, ValueWanted(rule->What));
                return ParseResult::Error;
            }
            options->Allowed[count++] = value;
            continue;
        }
        // Flag, Text and TextList have all left the loop body above, so what is not a KeyList here
        // is a Number.
        const int ok = rule->What == Kind::KeyList ? AddKeys(*rule, value, options, error, errorSize)
                                                   : SetNumber(*rule, value, options, error, errorSize);
        if (!ok) return ParseResult::Error;
    }
    // Checked after the walk, so only the last --method counts: "--method x --method ssh" passes.
    // The three words must match exactly, letter case included.
    if (options->Method && std::strcmp(options->Method, "telnet") != 0 &&
        std::strcmp(options->Method, "socket") != 0 && std::strcmp(options->Method, "ssh") != 0) {
        std::snprintf(error, errorSize, "--method must be telnet, socket or ssh, not \"%s\"",
                      options->Method);
        return ParseResult::Error;
    }
    // Null means the option was not given and is left so, which keeps "no choice" distinct from
    // either word; the same holds for --backspace below.
    if (options->Profile && std::strcmp(options->Profile, "unix") != 0 &&
        std::strcmp(options->Profile, "host") != 0) {
        std::snprintf(error, errorSize, "--profile must be unix or host, not \"%s\"", options->Profile);
        return ParseResult::Error;
    }
    if (options->Backspace && std::strcmp(options->Backspace, "del") != 0 &&
        std::strcmp(options->Backspace, "bs") != 0) {
        std::snprintf(error, errorSize, "--backspace must be del or bs, not \"%s\"", options->Backspace);
        return ParseResult::Error;
    }
    if (options->Connect) {
        // What follows the last colon is the port, so "myhost:2323" has port 2323. This only
        // checks it: port is dropped afterwards and Connect keeps the whole text.
        const char* colon = std::strrchr(options->Connect, ':');
        long port = 0;
        // "myhost:" fails too, since ParseNumber refuses an empty text. Without a colon there is
        // nothing to check.
        if (colon && (!ParseNumber(colon + 1, &port) || port < 1 || port > 65535)) {
            std::snprintf(error, errorSize, "--connect HOST:PORT needs a port of 1 to 65535, not \"%s\"",
                          colon + 1);
            return ParseResult::Error;
        }
        // Reached only with no colon or a good port. ":23" has its colon at the very start and so
        // no host; a null colon cannot equal Connect, so colon + 1 is used only when there is one.
        if (colon == options->Connect) {
            std::snprintf(error, errorSize, "--connect needs a host before \":%s\"", colon + 1);
            return ParseResult::Error;
        }
    }
    return ParseResult::Run;
}

// One string literal, printed on standard output for --help and after the message on standard
// error for a usage error. Its limits and defaults are written by hand: a new range in Rules, such
// as the 0 to 3600 of --seconds, has to be repeated here.
const char* UsageText() {
    return "usage: davorede-headless [--block N] [--rows N] [--attrs] [--cursor] [--replies]\n"
           "                         [--keys LIST] [--local] [--host NAME] [--config DIR]\n"
           "                         [--printer DIR] [--choose-file PATH] [--input-box TEXT]\n"
           "                         [--clock TIME] [--profile unix|host] [--backspace del|bs]\n"
           "                         [--type TEXT] [--paste FILE] [--allow NAME ...] [--allow-all] [FILE]\n"
           "       davorede-headless --connect HOST[:PORT] [--method telnet|socket|ssh] [--port N]\n"
           "                         [--user NAME] [--send TEXT] [--seconds N] [--until-close] ...\n"
           "  Feeds the host bytes of FILE (or standard input) to the terminal and prints its screen.\n"
           "  --block N   bytes per received block, 1 or more (default 500; more than 65536 counts as "
           "65536)\n"
           "  --rows N    print rows 0 to N-1, N from 0 to 26 (default 25: 24 data rows and the status row)\n"
           "  --attrs     then one line per printed row: its 80 cell words in hex\n"
           "  --cursor    then the line \"cursor ROW COL\"\n"
           "  --replies   then the line \"host: ...\": every byte sent to the host, in hex\n"
           "  --keys LIST after the input, press these keys in order: key codes in hex, comma-separated\n"
           "              (e.g. 0x10A,0x110A,0x11B: F1, Shift+F1, Ctrl+Break; may be given again)\n"
           "  --local     local mode: replies and key bytes go back into the terminal, not to the host\n"
           "  --host NAME before the input, connect to NAME: its user-defined keys are loaded\n"
           "  --config DIR  the settings file is DIR/RIZIZU.INI instead of the one in the per-user\n"
           "              directory ($XDG_CONFIG_HOME/davorede, else ~/.config/davorede)\n"
           "  --printer DIR  a printer: every document it prints becomes DIR/print-N.bin (N from 1,\n"
           "              in the order the documents end); without it the terminal has no printer\n"
           "  --connect HOST[:PORT]  instead of reading input, connect to HOST over Telnet (or the\n"
           "              host's own method); the screen is printed when the connection ends\n"
           "  --method socket  connect with a plain socket and its login line instead (default: the\n"
           "              host's own method, else the \"Method\" setting, else telnet)\n"
           "  --method ssh  connect over SSH (pty \"wy50\" 80 x 24 and a shell)\n"
           "  --port N    the port, 1 to 65535 (default 23 for Telnet, the \"Port\" setting for the socket,\n"
           "              the \"Port\" setting of \"Ssh\" (22) for SSH)\n"
           "  --user NAME the login line's user (default the \"User\" setting); for SSH the user to log in\n"
           "              as (default the \"User\" setting of \"Ssh\", else the local user)\n"
           "  --identity KEYFILE  SSH: offer this private key file first\n"
           "  --known-hosts FILE  SSH: the host key store of this run (OpenSSH known_hosts format); an\n"
           "              unknown key is refused, a changed key always\n"
           "  --accept-new-host-key  SSH: accept an unknown host key and store it in the known hosts\n"
           "  --password-file FILE  SSH, for tests and scripts only: the first line of FILE answers every\n"
           "              password and server question (without it, every question is cancelled)\n"
           "  --passphrase-file FILE  SSH, for tests and scripts only: the key file's passphrase\n"
           "  --send TEXT after connecting, send TEXT (escapes \\r \\n \\t \\b \\e \\\\ \\xHH)\n"
           "  --seconds N end the connection after N seconds, 0 to 3600 (default 10)\n"
           "  --until-close  end as soon as the host closes the connection\n"
           "  --choose-file PATH  every file choice answers PATH (without it, every choice is cancelled)\n"
           "  --input-box TEXT  every input box the host opens gets TEXT and Enter: the host receives\n"
           "              TEXT and CR (without it, a box stays open and sends nothing)\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"  the local time the host-driven services read\n"
           "  --profile unix|host  the host profile: the keys, Enter and Backspace of terminfo's wy50,\n"
           "              or of the host applications (default: the host's setting, else every host's)\n"
           "  --backspace del|bs  what Backspace sends (default: the setting, else the profile's)\n"
           "  --type TEXT after the input (or the connect), type TEXT as the keyboard does, with the\n"
           "              escapes of --send: \\r is Enter, \\b is Backspace\n"
           "  --paste FILE  after that, send FILE's text as Paste does: each CR LF, CR and LF as Enter\n"
           "  --allow NAME  the host's requests may start the program NAME (as the request names it,\n"
           "              or its file name; letter case aside; may be given again): ESC F k's program,\n"
           "              CHARTS.EXE, dispImage.exe, emexcel.exe, the generator, FTP\n"
           "  --allow-all every program a host's request names may start; without --allow or\n"
           "              --allow-all each such request is refused with a line on standard error\n";
}
