/*
 * Converts between UTF-8 and code points, steps backwards through text and sums cell widths.
 * Decoding never fails outright: bad input yields U+FFFD and moves on one byte, so loops over any
 * text come to an end.
 */
#include "text/utf8.h"

#include "text/char_width.h"
#include "text/characters.h"

namespace velto::text {

// `pos` must be below the text's size, since the lead byte is read unchecked.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    const std::size_t length = utf8SequenceLength(lead);
    if (length == 0) {
        ++pos;
        return replacementCharacter;
    }
    // Both tables are indexed by sequence length, 2 to 4 here: the payload bits of the lead byte,
    // and the smallest code point that needs that length.
    constexpr char32_t leadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    constexpr char32_t minimums[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t cp = lead & leadBits[length];
    if (pos + length > text.size()) {
        ++pos;
        return replacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh and
        // an ASCII character there survives.
        if (!isUtf8Continuation(c)) {
            ++pos;
            return replacementCharacter;
        }
        // For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives U+00E9.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // Rejects overlong forms, such as E0 80 80 for U+0000, along with surrogates and values past
    // U+10FFFF.
    if (cp < minimums[length] || !isScalarValue(cp)) {
        ++pos;
        return replacementCharacter;
    }
    pos += length;
    return cp;
}

// Steps back before testing, so a `pos` of 0 would wrap around.
std::size_t previousUtf8Start(std::string_view text, std::size_t pos) {
    do {
        --pos;
    } while (pos > 0 && isUtf8Continuation(static_cast<unsigned char>(text[pos])));
    return pos;
}

// Does not check `cp`: a surrogate would be written as three bytes that decodeUtf8 rejects.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int textWidth(std::string_view text) {
    int width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        width += charWidth(decodeUtf8(text, pos));
    }
    return width;
}

} // namespace velto::text
