#include <gtest/gtest.h>

#include "text/char_width.h"
#include "text/utf8.h"
#include "tui/screen.h"

namespace velto::tui {
namespace {

TEST(CharWidth, ClassesFromTheCharacterDatabase) {
    struct Case {
        char32_t cp;
        int width;
    } cases[] = {
        {U'a', 1},   {U' ', 1},   {0x00, 0},   {0x1B, 0},   {0x7F, 0},     {0x9B, 0},
        {0x0301, 0}, {0x200B, 0}, {0x200D, 0}, {0x4E2D, 2}, {0xFF21, 2},   {0x1F600, 2},
        {0x2550, 1}, {0x2026, 1}, {0xAC00, 2}, {0x1160, 0}, {0x10FFFF, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::charWidth(c.cp), c.width) << std::hex << static_cast<unsigned>(c.cp);
    }
}

TEST(Utf8, InvalidBytesDecodeAsReplacementOneByteAtATime) {
    const std::string text = "a\xC3\xA9\xFF\xE4\xB8\xAD\xED\xA0\x80";
    std::u32string decoded;
    for (std::size_t pos = 0; pos < text.size();)
        decoded.push_back(text::decodeUtf8(text, pos));
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xE9, 0xFFFD, 0x4E2D, 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST(Screen, TextIsClippedScrolledAndControlCharactersDropped) {
    Screen screen(10, 2);
    const Style style{Color::palette(15), Color::palette(0), AttrNone};
    const Rect clip{1, 0, 6, 2};
    EXPECT_TRUE(screen.putText(1, 0, "ab\x1b[2Jcdefgh", style, clip));
    EXPECT_EQ(screen.rowText(0), " ab[2Jc   ");
    EXPECT_FALSE(screen.putText(1, 1, "abcdefgh", style, clip, 3));
    EXPECT_EQ(screen.rowText(1), " defgh    ");
    EXPECT_EQ(screen.at(1, 1).style, style);
}

TEST(Screen, WideCharactersTakeTwoCellsAndNeverHalfOfOne) {
    Screen screen(6, 1);
    const Rect all = screen.bounds();
    screen.putText(0, 0, "中文x", Style{}, all);
    EXPECT_EQ(screen.at(0, 0).width, 2);
    EXPECT_EQ(screen.at(1, 0).width, 0);
    EXPECT_EQ(screen.rowText(0), "中文x ");
    screen.putChar(1, 0, U'y', Style{}, all); // overwrites the right half
    EXPECT_EQ(screen.rowText(0), " y文x ");
    // A wide character that does not fit before the clip edge is not drawn.
    Screen narrow(3, 1);
    EXPECT_TRUE(narrow.putText(0, 0, "a中文", Style{}, narrow.bounds()));
    EXPECT_EQ(narrow.rowText(0), "a中");
}

} // namespace
} // namespace velto::tui
