#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velto::text {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and advances `pos` past it. A byte
// that does not start a valid sequence decodes as U+FFFD and advances by one.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

// The start of the code point that ends at `pos` (> 0) in a valid UTF-8 text.
std::size_t previousUtf8Start(std::string_view text, std::size_t pos);

void appendUtf8(std::string& out, char32_t codePoint);

// Display width of a whole UTF-8 text, in cells.
int textWidth(std::string_view text);

} // namespace velto::text
