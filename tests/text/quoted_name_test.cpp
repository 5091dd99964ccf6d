/*
 * Checks quotedName on a table of names: the result is in double quotes, with quotes, backslashes
 * and unprintable characters escaped and other UTF-8 text kept.
 */
#include <gtest/gtest.h>

#include "text/quoted_name.h"

namespace velto::text {
namespace {

TEST(QuotedName, EscapesQuotesBackslashesAndWhatCannotBePrinted) {
    // The length 5 keeps the NUL and the x after it in the string. Bytes that are not UTF-8 are
    // escaped one by one, while an encoded U+FFFD in the name stays, so a decoder's replacement
    // character must not be mistaken for it.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"tail", R"("tail")"},
        {"", R"("")"},
        {R"(C:\Program Files\x.exe)", R"("C:\\Program Files\\x.exe")"},
        {R"(say"hi")", R"("say\"hi\"")"},
        {"a\tb\nc\rd", R"("a\tb\nc\rd")"},
        {std::string("nul\0x", 5), R"("nul\x00x")"},
        {"\x1b[31m", R"("\x1b[31m")"},
        {"del\x7f", R"("del\x7f")"},
        {"ünïcødé ☃ 😀", "\"ünïcødé ☃ 😀\""},
        {"\xc2\x85next", R"("\u0085next")"},               // C1 control
        {"zero\xe2\x80\x8bwidth", R"("zero\u200bwidth")"}, // U+200B
        {"\xe2\x80\xae"
         "evil",
         R"("\u202eevil")"},                           // right-to-left override
        {"\xf3\xa0\x80\x81tag", R"("\U000e0001tag")"}, // tag character
        {"bad\xff\xc3", R"("bad\xff\xc3")"},           // not UTF-8
        {"\xef\xbf\xbd", "\"\xef\xbf\xbd\""},          // a real U+FFFD prints
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(quotedName(name), expected) << name;
}

} // namespace
} // namespace velto::text
