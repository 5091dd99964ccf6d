#pragma once

#include <string>
#include <string_view>

namespace velto::text {

constexpr bool isAsciiLetter(char32_t ch) {
    return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
}

constexpr bool isAsciiDigit(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}

// A-Z as a-z; every other character stays.
constexpr char32_t asciiLower(char32_t ch) {
    return ch >= U'A' && ch <= U'Z' ? ch + (U'a' - U'A') : ch;
}

// The text with A-Z turned into a-z; every other byte stays.
std::string asciiLower(std::string_view text);

} // namespace velto::text
