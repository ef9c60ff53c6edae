#include "headless/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What an option does with its value. A flag sets its field to 1; a number is
// checked against Min; above Max it is an error unless CapAtMax says to cap it;
// a text (not empty) is kept in its text field.
enum class Kind { Flag, Number, Text };

struct OptionRule {
    const char* Name;
    Kind What;
    int HeadlessOptions::*Field;
    long Min;
    long Max;
    int CapAtMax;
    const char* HeadlessOptions::*TextField = nullptr;
};

constexpr OptionRule Rules[] = {
    {"--block", Kind::Number, &HeadlessOptions::BlockSize, 1, HeadlessOptions::MaxBlock, 1},
    {"--rows", Kind::Number, &HeadlessOptions::Rows, 0, HeadlessOptions::MaxRows, 0},
    {"--attrs", Kind::Flag, &HeadlessOptions::ShowAttrs, 0, 1, 0},
    {"--cursor", Kind::Flag, &HeadlessOptions::ShowCursor, 0, 1, 0},
    {"--replies", Kind::Flag, &HeadlessOptions::ShowReplies, 0, 1, 0},
    {"--host", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Host},
    {"--config", Kind::Text, nullptr, 0, 0, 0, &HeadlessOptions::Config},
};

const OptionRule* FindRule(const char* name, std::size_t length) {
    for (const OptionRule& rule : Rules) {
        if (std::strlen(rule.Name) == length && std::strncmp(rule.Name, name, length) == 0) return &rule;
    }
    return nullptr;
}

// A decimal number, digits only, that fits a long.
int ParseNumber(const char* text, long* value) {
    if (!text || *text < '0' || *text > '9') return 0;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno == ERANGE || *end != 0) return 0;
    *value = v;
    return 1;
}

int SetNumber(const OptionRule& rule, const char* text, HeadlessOptions* options, char* error,
              std::size_t errorSize) {
    long value = 0;
    if (!ParseNumber(text, &value)) {
        std::snprintf(error, errorSize, "%s needs a number, not \"%s\"", rule.Name, text ? text : "");
        return 0;
    }
    if (value > rule.Max && rule.CapAtMax) value = rule.Max;
    if (value < rule.Min || value > rule.Max) {
        std::snprintf(error, errorSize, "%s must be %ld to %ld, not %s", rule.Name, rule.Min, rule.Max, text);
        return 0;
    }
    options->*rule.Field = static_cast<int>(value);
    return 1;
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv, HeadlessOptions* options, char* error,
                         std::size_t errorSize) {
    if (errorSize) error[0] = 0;
    int optionsEnded = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        int isOption = !optionsEnded && arg[0] == '-' && arg[1] != 0;
        if (!isOption) {
            if (options->File) {
                std::snprintf(error, errorSize, "only one input file can be given (\"%s\" and \"%s\")",
                              options->File, arg);
                return ParseResult::Error;
            }
            options->File = arg;
            continue;
        }
        if (std::strcmp(arg, "--") == 0) {
            optionsEnded = 1;
            continue;
        }
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return ParseResult::Help;

        // "--name value" or "--name=value".
        const char* equals = std::strchr(arg, '=');
        std::size_t nameLength = equals ? static_cast<std::size_t>(equals - arg) : std::strlen(arg);
        const OptionRule* rule = FindRule(arg, nameLength);
        if (!rule) {
            std::snprintf(error, errorSize, "unknown option \"%s\"", arg);
            return ParseResult::Error;
        }
        if (rule->What == Kind::Flag) {
            if (equals) {
                std::snprintf(error, errorSize, "%s takes no value", rule->Name);
                return ParseResult::Error;
            }
            options->*rule->Field = 1;
            continue;
        }
        const char* value = equals ? equals + 1 : nullptr;
        const char* wanted = rule->What == Kind::Text ? "a value" : "a number";
        if (!value) {
            if (i + 1 >= argc) {
                std::snprintf(error, errorSize, "%s needs %s", rule->Name, wanted);
                return ParseResult::Error;
            }
            value = argv[++i];
        }
        if (rule->What == Kind::Text) {
            if (!*value) {
                std::snprintf(error, errorSize, "%s needs %s", rule->Name, wanted);
                return ParseResult::Error;
            }
            options->*rule->TextField = value;
            continue;
        }
        if (!SetNumber(*rule, value, options, error, errorSize)) return ParseResult::Error;
    }
    return ParseResult::Run;
}

const char* UsageText() {
    return "usage: davorede-headless [--block N] [--rows N] [--attrs] [--cursor] [--replies]\n"
           "                         [--host NAME] [--config DIR] [FILE]\n"
           "  Feeds the host bytes of FILE (or standard input) to the terminal and prints its screen.\n"
           "  --block N   bytes per received block, 1 or more (default 500; more than 65536 counts as "
           "65536)\n"
           "  --rows N    print rows 0 to N-1, N from 0 to 26 (default 25: 24 data rows and the status row)\n"
           "  --attrs     then one line per printed row: its 80 cell words in hex\n"
           "  --cursor    then the line \"cursor ROW COL\"\n"
           "  --replies   then the line \"host: ...\": every byte sent to the host, in hex\n"
           "  --host NAME connect to NAME first: its settings (user-defined keys) are loaded\n"
           "  --config DIR  keep the settings in DIR/RIZIZU.INI instead of the per-user directory\n"
           "              ($XDG_CONFIG_HOME/davorede, else ~/.config/davorede)\n";
}
