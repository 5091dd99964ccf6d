/*
 * Lowers a string byte by byte; the unsigned cast keeps bytes from 0x80 up from sign-extending.
 */
#include "text/ascii.h"

namespace velto::text {

std::string asciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(asciiLower(static_cast<char32_t>(static_cast<unsigned char>(c))));
    return lower;
}

} // namespace velto::text
