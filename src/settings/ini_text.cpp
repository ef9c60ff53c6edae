// The INI engine: see ini_text.h for the rules it follows.
#include "settings/ini_text.h"

#include <cstring>

namespace {

// The blanks the profile API drops around lines, names and values; Ctrl+Z
// counts among them because old editors ended text files with it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0x1A;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// One line of the text: [Start, Next) is the whole line with its terminator,
// Content the line without the blanks around it.
struct Line {
    std::size_t Start = 0;
    std::size_t Next = 0;
    std::string_view Content;
    bool IsSection = false;
    std::string_view Name;   // section or key name
    bool HasValue = false;   // a key line with "="
    std::string_view Value;  // without blanks around it
};

// The line that starts at pos (pos < text.size()). A line ends after the next
// LF; where no LF follows at all, after the next CR; else at the end.
Line ReadLine(std::string_view text, std::size_t pos) {
    Line line;
    line.Start = pos;
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.find('\r', pos);
    line.Next = end == std::string_view::npos ? text.size() : end + 1;
    line.Content = Trim(text.substr(pos, line.Next - pos));
    std::string_view c = line.Content;
    if (c.empty()) return line;
    if (c.front() == '[') {
        std::size_t close = c.find(']');
        if (close != std::string_view::npos) {
            line.IsSection = true;
            line.Name = c.substr(1, close - 1);
            return line;
        }
    }
    std::size_t equals = c.find('=');
    if (equals == std::string_view::npos) {
        line.Name = c;
    } else {
        line.Name = Trim(c.substr(0, equals));
        line.HasValue = true;
        line.Value = Trim(c.substr(equals + 1));
    }
    return line;
}

// Where a section and a key lie in the text. The lines before the first
// section header form a section without a name.
struct Place {
    bool SectionFound = false;
    std::size_t HeaderStart = 0;  // the header line (0 for the nameless section)
    std::size_t BodyStart = 0;    // the line after the header
    bool HeaderEnded = true;      // the header line has its terminator
    std::size_t SectionEnd = 0;   // the start of the next header, or the end
    std::size_t LastContentNext = 0;
    bool LastContentEnded = true;
    bool HasContent = false;
    bool KeyFound = false;
    Line Key;
};

bool Ended(std::string_view text, const Line& line) {
    return line.Next > line.Start && (text[line.Next - 1] == '\n' || text[line.Next - 1] == '\r');
}

Place Find(std::string_view text, std::string_view section, std::string_view key) {
    Place place;
    bool inSection = section.empty();  // the nameless section is first
    place.SectionFound = inSection;
    bool done = false;
    for (std::size_t pos = 0; pos < text.size() && !done;) {
        Line line = ReadLine(text, pos);
        pos = line.Next;
        if (line.IsSection) {
            if (inSection) {
                place.SectionEnd = line.Start;
                done = true;
            } else if (SameName(line.Name, section)) {
                inSection = true;
                place.SectionFound = true;
                place.HeaderStart = line.Start;
                place.BodyStart = line.Next;
                place.HeaderEnded = Ended(text, line);
            }
            continue;
        }
        if (!inSection || line.Content.empty()) continue;
        place.HasContent = true;
        place.LastContentNext = line.Next;
        place.LastContentEnded = Ended(text, line);
        if (!place.KeyFound && SameName(line.Name, key)) {
            place.KeyFound = true;
            place.Key = line;
        }
    }
    if (place.SectionFound && !done) place.SectionEnd = text.size();
    return place;
}

// The line ending the text already uses, so that added lines match it: LF
// when there is none yet.
const char* LineEnding(std::string_view text) {
    std::size_t lf = text.find('\n');
    if (lf != std::string_view::npos) return (lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
    return text.find('\r') != std::string_view::npos ? "\r" : "\n";
}

// Copies text into the buffer as the profile API gives a value: a pair of
// enclosing quotes dropped, cut to size - 1 characters.
unsigned CopyOut(std::string_view value, char* buffer, unsigned size) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    std::size_t n = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), n);
    buffer[n] = 0;
    // A NUL inside the value ends the text there, as with any C string.
    return static_cast<unsigned>(std::strlen(buffer));
}

// After the last LF, lines end at CR (see ReadLine). Any LF added there would
// join those lines into one, so before a change their CRs become the file's
// line ending; the lines stay the same lines.
void EndTailLinesLikeTheRest(std::string* text, const std::string& eol) {
    std::size_t lf = text->rfind('\n');
    if (lf == std::string::npos) return;
    for (std::size_t i = lf + 1; i < text->size(); ++i) {
        if ((*text)[i] != '\r') continue;
        text->replace(i, 1, eol);
        i += eol.size() - 1;
    }
}

bool HasLineBreak(const char* s) {
    return s && (std::strchr(s, '\r') || std::strchr(s, '\n'));
}

}  // namespace

unsigned IniGetString(std::string_view text, const char* section, const char* key, const char* defaultText,
                      char* buffer, unsigned size) {
    if (!buffer || size == 0) return 0;
    buffer[0] = 0;
    std::string_view fallback = defaultText ? defaultText : "";
    // Trailing spaces of the default are dropped, its first character kept.
    while (fallback.size() > 1 && fallback.back() == ' ') fallback.remove_suffix(1);
    if (!section || !key) return CopyOut(fallback, buffer, size);
    std::string_view keyName = Trim(key);
    Place place = Find(text, Trim(section), keyName);
    if (place.KeyFound && place.Key.HasValue) return CopyOut(place.Key.Value, buffer, size);
    return CopyOut(fallback, buffer, size);
}

int IniWritable(const char* section, const char* key, const char* value) {
    if (section) {
        std::string_view name = Trim(section);
        if (name.empty() || HasLineBreak(section) || name.find(']') != std::string_view::npos) return 0;
    }
    if (key) {
        std::string_view name = Trim(key);
        if (name.empty() || HasLineBreak(key) || name.find('=') != std::string_view::npos ||
            name.front() == '[') {
            return 0;
        }
    }
    if (HasLineBreak(value)) return 0;
    return 1;
}

int IniSetString(std::string* text, const char* section, const char* key, const char* value) {
    if (!text) return 0;
    if (!section && !key && !value) return 1;
    if (!section || !IniWritable(section, key, value)) return 0;
    std::string_view sectionName = Trim(section);
    std::string_view keyName = key ? Trim(key) : std::string_view();
    const std::string eol = LineEnding(*text);
    EndTailLinesLikeTheRest(text, eol);
    Place place = Find(*text, sectionName, keyName);

    if (!key) {  // remove the section
        if (place.SectionFound) text->erase(place.HeaderStart, place.SectionEnd - place.HeaderStart);
        return 1;
    }
    if (!value) {  // remove the key
        if (place.KeyFound) text->erase(place.Key.Start, place.Key.Next - place.Key.Start);
        return 1;
    }
    std::string_view newValue = value;
    while (!newValue.empty() && IsBlank(newValue.front())) newValue.remove_prefix(1);

    if (place.KeyFound) {
        // The key keeps its spelling and its line; only the value changes.
        const Line& line = place.Key;
        std::string replacement(line.Name);
        replacement += '=';
        replacement += newValue;
        std::size_t contentStart = static_cast<std::size_t>(line.Content.data() - text->data());
        text->replace(contentStart, line.Content.size(), replacement);
        return 1;
    }
    std::string entry(keyName);
    entry += '=';
    entry += newValue;
    entry += eol;
    if (place.SectionFound) {
        std::size_t at = place.HasContent ? place.LastContentNext : place.BodyStart;
        bool ended = place.HasContent ? place.LastContentEnded : place.HeaderEnded;
        if (!ended) entry = eol + entry;
        text->insert(at, entry);
        return 1;
    }
    std::string added;
    if (!text->empty()) {
        char last = text->back();
        if (last != '\n' && last != '\r') added += eol;
        added += eol;  // a blank line between sections
    }
    added += '[';
    added += sectionName;
    added += ']';
    added += eol;
    added += entry;
    *text += added;
    return 1;
}
