#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velto::text {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// The length of the UTF-8 sequence that `lead` starts: 1 to 4, or 0 for a byte that
// starts none (a continuation byte, C0, C1, F5 to FF).
constexpr std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

constexpr bool isUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// Decodes the code point starting at `pos` and advances `pos` past it. A byte
// that does not start a valid sequence decodes as U+FFFD and advances by one.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

// The start of the code point that ends at `pos` (> 0) in a valid UTF-8 text.
std::size_t previousUtf8Start(std::string_view text, std::size_t pos);

void appendUtf8(std::string& out, char32_t codePoint);

// Display width of a whole UTF-8 text, in cells.
int textWidth(std::string_view text);

} // namespace velto::text
