#pragma once

#include <string>
#include <string_view>

namespace velto::text {

// Lower case for the Latin-1, Greek and Cyrillic capitals and A-Z; enough to
// match the start of a word however it is typed.
char32_t lowerCase(char32_t ch);

// The UTF-8 text with every character lowered as above.
std::string lowerCase(std::string_view text);

} // namespace velto::text
