/*
 * Checks the character layer: column widths, UTF-8 decoding with its lead and continuation bytes,
 * and the classes of control characters and scalar values. The decoding tests step through a
 * string with a position that decodeUtf8 itself moves on.
 */
#include <gtest/gtest.h>

#include "text/char_width.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace velto::text {
namespace {

// Controls and combining marks take no column and wide characters take two. Unassigned code points
// such as 0x0378 count as one, and so does 0x2026, the ellipsis used to cut titles.
TEST(CharWidth, ClassesFromTheCharacterDatabase) {
    struct Case {
        char32_t cp;
        int width;
    } cases[] = {
        {U'a', 1},
        {U' ', 1},
        {0x00, 0},
        {0x1B, 0},
        {0x7F, 0},
        {0x9B, 0},
        {0x0301, 0},
        {0x200B, 0},
        {0x200D, 0},
        {0x4E2D, 2},
        {0xFF21, 2},
        {0x1F600, 2},
        {0x2550, 1},
        {0x2026, 1},
        {0xAC00, 2},
        {0x1160, 0},
        {0x10FFFF, 1},
        // Unicode 16 and 17: an emoji, Yijing hexagrams, a combining mark; unassigned.
        {0x1FAE9, 2},
        {0x4DC0, 2},
        {0x1ACF, 0},
        {0x0378, 1},
        {0xE0FFF, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(charWidth(c.cp), c.width) << std::hex << static_cast<unsigned>(c.cp);
    }
}

// The valid sequences C3 A9 and E4 B8 AD give one character each. FF gives one replacement, and ED
// A0 80, an encoded surrogate, gives three, so decoding picks up again at the very next byte.
TEST(Utf8, InvalidBytesDecodeAsReplacementOneByteAtATime) {
    const std::string text = "a\xC3\xA9\xFF\xE4\xB8\xAD\xED\xA0\x80";
    std::u32string decoded;
    // The position must move by at least one byte in each call, or this loop would not end.
    for (std::size_t pos = 0; pos < text.size();)
        decoded.push_back(decodeUtf8(text, pos));
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xE9, 0xFFFD, 0x4E2D, 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST(Utf8, OverlongSurrogateAndCutSequencesAreNoCharacters) {
    // Two overlong forms, a value above 0x10FFFF, and a three-byte sequence cut off by the end of
    // the text.
    const std::string text = "\xC0\xAF"
                             "\xE0\x80\xAF"
                             "\xF4\x90\x80\x80"
                             "\xE4\xB8";
    std::u32string decoded;
    for (std::size_t pos = 0; pos < text.size();)
        decoded.push_back(decodeUtf8(text, pos));
    // One replacement for each byte: 2 + 3 + 4 + 2 = 11.
    EXPECT_EQ(decoded, std::u32string(11, replacementCharacter));
}

TEST(Utf8, SequenceLengthOfEveryLeadByte) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const auto lead = static_cast<unsigned char>(byte);
        // C0 and C1 could only start overlong forms, and F5 and up only values above 0x10FFFF, so
        // they have length 0 like the continuation bytes.
        const std::size_t expected = byte < 0x80                    ? 1
                                     : byte >= 0xC2 && byte <= 0xDF ? 2
                                     : byte >= 0xE0 && byte <= 0xEF ? 3
                                     : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                    : 0;
        EXPECT_EQ(utf8SequenceLength(lead), expected) << byte;
        EXPECT_EQ(isUtf8Continuation(lead), byte >= 0x80 && byte <= 0xBF) << byte;
    }
}

// The cases sit on both sides of each limit: 0xD7FF and 0xE000 are scalar values, the surrogates
// between them are not, and 0x110000 is past the end.
TEST(Characters, ControlsAndScalarValues) {
    struct Case {
        char32_t ch;
        bool control;
        bool scalar;
    } cases[] = {
        {0x00, true, true},      {0x1F, true, true},       {U' ', false, true},
        {0x7E, false, true},     {0x7F, true, true},       {0x85, true, true},
        {0x9F, true, true},      {0xA0, false, true},      {0xD7FF, false, true},
        {0xD800, false, false},  {0xDFFF, false, false},   {0xE000, false, true},
        {0x10FFFF, false, true}, {0x110000, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isControlCharacter(c.ch), c.control) << std::hex << unsigned(c.ch);
        EXPECT_EQ(isScalarValue(c.ch), c.scalar) << std::hex << unsigned(c.ch);
    }
}

} // namespace
} // namespace velto::text
