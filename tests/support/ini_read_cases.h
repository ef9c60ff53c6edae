// Reads of INI text with their expected results: the portable INI engine is
// held to them, and under Wine so is the Windows profile API.
#pragma once

#include <string>

// One lookup: Section, Key and Default are the query, Size is the room for the result, and
// Expected is the string that must come back. Only Default is null in a case, and with the key
// absent that reads as an empty string.
struct IniReadCase {
    const char* Name;
    // A std::string, because the long cases build their 100000-character lines by concatenation.
    std::string Text;
    const char* Section;
    const char* Key;
    const char* Default;
    // Counts the terminating null, for values and defaults alike: 10 keeps 012345678, 11 keeps all
    // ten digits, and 5 cuts NULLNULL to NULL.
    unsigned Size;
    std::string Expected;
};

// Names match without regard to case or surrounding blanks, in the text and in the query, and the
// first match wins even when its section appears again. The first equals sign splits a line, so
// k=a=b reads a=b, and a line without one is no key. A matching pair of quotes is dropped, while a
// lone quote stays. An empty value counts as found and does not bring in the default.
inline const IniReadCase IniReadCases[] = {
    {"plain", "[Tcp]\r\nMethod=telnet\r\nPort=23\r\n", "Tcp", "Port", "NULL", 20, "23"},
    {"case_of_names", "[tcp]\nmethod=socket\n", "TCP", "METHOD", "NULL", 20, "socket"},
    {"missing_key", "[Tcp]\nPort=23\n", "Tcp", "Method", "NULL", 20, "NULL"},
    {"missing_section", "[Tcp]\nPort=23\n", "Display", "Port", "NULL", 20, "NULL"},
    {"empty_file", "", "Tcp", "Port", "NULL", 20, "NULL"},
    {"null_default", "[Tcp]\n", "Tcp", "Port", nullptr, 20, ""},
    {"default_trailing_spaces", "", "Tcp", "Port", "ab  ", 20, "ab"},
    {"default_cut", "", "Tcp", "Port", "NULLNULL", 5, "NULL"},
    {"blanks_around", "  [Tcp]  \n \t Port  =  23  \n", "Tcp", "Port", "NULL", 20, "23"},
    {"blanks_in_query", "[Tcp]\nPort=23\n", " Tcp ", " Port\t", "NULL", 20, "23"},
    {"value_cut", "[A]\nk=0123456789abcdefghij\n", "A", "k", "NULL", 10, "012345678"},
    {"value_fits", "[A]\nk=0123456789\n", "A", "k", "NULL", 11, "0123456789"},
    {"empty_value", "[A]\nk=\n", "A", "k", "NULL", 20, ""},
    {"no_equals", "[A]\nk\n", "A", "k", "NULL", 20, "NULL"},
    {"equals_in_value", "[A]\nk=a=b\n", "A", "k", "NULL", 20, "a=b"},
    {"double_quotes", "[A]\nk=\"a b\"\n", "A", "k", "NULL", 20, "a b"},
    {"single_quotes", "[A]\nk='a b'\n", "A", "k", "NULL", 20, "a b"},
    {"lone_quote", "[A]\nk=\"\n", "A", "k", "NULL", 20, "\""},
    {"duplicate_key", "[A]\nk=1\nk=2\n", "A", "k", "NULL", 20, "1"},
    {"duplicate_section_first", "[A]\nk=1\n[B]\nk=9\n[a]\nk=2\n", "A", "k", "NULL", 20, "1"},
    {"no_trailing_newline", "[A]\nx=1\nk=v", "A", "k", "NULL", 20, "v"},
    {"cr_only", "[A]\rx=1\rk=v", "A", "k", "NULL", 20, "v"},
    {"ctrl_z_at_end", "[A]\r\nk=v\r\n\x1a", "A", "k", "NULL", 20, "v"},
    {"section_with_blank", "[My Host]\nkeyboard=vt\n", "my host", "keyboard", "NULL", 100, "vt"},
    {"key_before_sections", "k=0\n[A]\nx=1\n", "A", "k", "NULL", 20, "NULL"},
    {"unclosed_header", "[B]\nk=1\n[A\nk=2\n", "B", "k", "NULL", 20, "1"},
    {"other_section_key", "[A]\nx=1\n[B]\nk=2\n", "A", "k", "NULL", 20, "NULL"},
    {"comment_line", "[A]\n;k=1\n", "A", "k", "NULL", 20, "NULL"},
    {"control_bytes", "\x01\x02\x03junk\x7f\n[A]\n\x05\x06=\x07\nk=v\n", "A", "k", "NULL", 20, "v"},
    {"long_line_then_key", "[A]\nx=" + std::string(100000, 'x') + "\nk=v\n", "A", "k", "NULL", 20, "v"},
    {"long_value_cut", "[A]\nk=" + std::string(100000, 'y') + "\n", "A", "k", "NULL", 100,
     std::string(99, 'y')},
    {"empty_key_name", "[A]\nk=w\n=v\n", "A", "", "NULL", 20, "v"},
    {"empty_key_name_absent", "[A]\nk=w\n", "A", "", "NULL", 20, "NULL"},
};
