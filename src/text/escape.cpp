/*
 * Rewrites text so that printing it cannot drive the terminal. The text is decoded one code point
 * at a time; each is copied with its original bytes or handed to one of the two escape writers,
 * which share the hex helper.
 */
#include "text/escape.h"

#include "text/characters.h"
#include "text/utf8.h"

namespace velto::text {
namespace {

void appendHex(std::string& out, char32_t value, int digits) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    // Starts at the highest digit: two digits use shifts 4 and 0, so 0x1B gives "1b".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += hexDigits[(value >> shift) & 0xFu];
}

bool actsOnTheTerminal(char32_t c) {
    const bool control = isControlCharacter(c) && c != '\t';
    const bool reorders = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || reorders;
}

} // namespace

void appendEscape(std::string& out, char32_t c) {
    constexpr std::string_view named = "abtnvfr"; // U+0007 to U+000D
    if (c >= 0x07 && c <= 0x0D) {
        out += '\\';
        out += named[c - 0x07];
    } else if (c < 0x80) {
        out += "\\x";
        appendHex(out, c, 2);
    } else if (c < 0x10000) {
        out += "\\u";
        appendHex(out, c, 4);
    } else {
        out += "\\U";
        appendHex(out, c, 8);
    }
}

void appendByteEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    appendHex(out, byte, 2);
}

std::string escapeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(text, pos);
        // A failed decode advances by one byte, while a real U+FFFD in the text takes three and is
        // copied as it stands.
        if (c == replacementCharacter && pos == start + 1)
            appendByteEscape(out, static_cast<unsigned char>(text[start]));
        else if (actsOnTheTerminal(c))
            appendEscape(out, c);
        else
            out.append(text.substr(start, pos - start));
    }
    return out;
}

} // namespace velto::text
