#include "text/quoted_name.h"

#include <array>
#include <utility>

#include "text/escape.h"
#include "text/utf8.h"

namespace velto::text {
namespace {

// Characters that print as nothing or move the text around: controls, the soft
// hyphen, zero-width and direction marks, line and paragraph separators, the
// byte-order mark and the tag characters.
bool isPrintable(char32_t c) {
    constexpr std::array<std::pair<char32_t, char32_t>, 12> invisible{{
        {0x0000, 0x001F},
        {0x007F, 0x009F},
        {0x00AD, 0x00AD},
        {0x061C, 0x061C},
        {0x180E, 0x180E},
        {0x200B, 0x200F},
        {0x2028, 0x202E},
        {0x2060, 0x2064},
        {0x2066, 0x206F},
        {0xFEFF, 0xFEFF},
        {0xFFF9, 0xFFFB},
        {0xE0000, 0xE007F},
    }};
    for (const auto& [first, last] : invisible) {
        if (c >= first && c <= last)
            return false;
    }
    return true;
}

} // namespace

std::string quotedName(std::string_view name) {
    std::string out = "\"";
    std::size_t pos = 0;
    while (pos < name.size()) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(name, pos);
        const bool notUtf8 = c == replacementCharacter && pos == start + 1;
        if (notUtf8) {
            appendByteEscape(out, static_cast<unsigned char>(name[start]));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (!isPrintable(c)) {
            appendEscape(out, c);
        } else {
            out.append(name.substr(start, pos - start));
        }
    }
    out += '"';
    return out;
}

} // namespace velto::text
