#pragma once

namespace velto::text {

// The simple case folding of a code point non-ASCII: what Unicode maps it to
// for caseless matching, one code point for one. The table behind it is
// generated from the Unicode Character Database.
char32_t foldNonAscii(char32_t codePoint);

// The simple case folding of any code point ("A" and "a" fold to "a", "Σ",
// "σ" and "ς" to "σ", "K" KELVIN SIGN to "k").
inline char32_t foldCase(char32_t codePoint) {
    if (codePoint < 0x80)
        return codePoint >= U'A' && codePoint <= U'Z' ? codePoint + (U'a' - U'A') : codePoint;
    return foldNonAscii(codePoint);
}

} // namespace velto::text
