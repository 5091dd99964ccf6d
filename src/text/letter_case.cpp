/*
 * Lowers letters by fixed offsets between the capital and small ranges instead of a table, and
 * falls back to ASCII for the rest.
 */
#include "text/letter_case.h"

#include "text/ascii.h"
#include "text/utf8.h"

namespace velto::text {

char32_t lowerCase(char32_t ch) {
    // U+00D7 is the multiplication sign and U+03A2 is unassigned, so neither shifts.
    const bool shiftsBy32 = (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) ||
                            (ch >= 0x391 && ch <= 0x3A9 && ch != 0x3A2) ||
                            (ch >= 0x410 && ch <= 0x42F);
    if (shiftsBy32)
        return ch + 32;
    if (ch >= 0x400 && ch <= 0x40F)
        return ch + 80;
    return asciiLower(ch);
}

// Invalid bytes come out as U+FFFD, so the result can be longer than the input.
std::string lowerCase(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();)
        appendUtf8(out, lowerCase(decodeUtf8(text, pos)));
    return out;
}

} // namespace velto::text
