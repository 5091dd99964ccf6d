#pragma once

namespace velto::text {

inline constexpr char32_t lastCodePoint = 0x10FFFF;

constexpr bool isSurrogate(char32_t ch) {
    return ch >= 0xD800 && ch <= 0xDFFF;
}

// A code point that UTF-8 may carry: in range and not a surrogate.
constexpr bool isScalarValue(char32_t ch) {
    return ch <= lastCodePoint && !isSurrogate(ch);
}

// The 66 code points Unicode keeps out of interchange for good: U+FDD0 to U+FDEF and
// the last two of every plane.
constexpr bool isNoncharacter(char32_t ch) {
    return (ch >= 0xFDD0 && ch <= 0xFDEF) || ((ch & 0xFFFE) == 0xFFFE && ch <= lastCodePoint);
}

// The C0 controls, DEL and the C1 controls.
constexpr bool isControlCharacter(char32_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

} // namespace velto::text
