/*
 * Checks how text is made harmless to show on a terminal: first whole strings through
 * escapeForTerminal, then the escapes that appendEscape and appendByteEscape add to a string.
 */
#include <gtest/gtest.h>

#include "text/escape.h"

namespace velto::text {
namespace {

using namespace std::string_literals;

TEST(EscapeForTerminal, WritesWhatWouldActOnTheTerminalAsEscapes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain ünïcode ☃ and 漢字", "plain ünïcode ☃ and 漢字"},
        {"a\tb", "a\tb"}, // tabs stay
        {"\x1b]52;c;aGk=\a", "\\x1b]52;c;aGk=\\a"},
        {"\x1b]0;title\x1b\\", "\\x1b]0;title\\x1b\\"},
        {"\x1b[2J", "\\x1b[2J"},
        {"line\nfeed\rreturn\b\f\v", "line\\nfeed\\rreturn\\b\\f\\v"},
        {"nul\0end"s, "nul\\x00end"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\u009b2J"}, // C1 CSI, encoded
        {"\x9b"
         "2J",
         "\\x9b2J"}, // the same byte alone is not UTF-8
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // an encoded surrogate
        {"txt\xe2\x80\xae"
         "exe.doc",
         "txt\\u202eexe.doc"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "\\u202a\\u202b\\u202c\\u202d"},
        {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "\\u2066\\u2067\\u2068\\u2069"},
        {"\xe2\x80\x8f", "\xe2\x80\x8f"}, // a direction mark reorders nothing around it
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(escapeForTerminal(c.text), c.shown) << c.text;
}

// The form grows with the code point: two digits for 0x1b, four for 0x9b, eight for 0xe0001. The
// byte form has two digits for 0xc3, although that is above ASCII.
TEST(EscapeForTerminal, EscapesInEveryLength) {
    std::string out;
    appendEscape(out, 0x1b);
    appendEscape(out, 0x9b);
    appendEscape(out, 0xe0001);
    appendByteEscape(out, 0xc3);
    EXPECT_EQ(out, "\\x1b\\u009b\\U000e0001\\xc3");
}

} // namespace
} // namespace velto::text
