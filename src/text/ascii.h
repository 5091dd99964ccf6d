#pragma once

#include <string>
#include <string_view>

namespace velto::text {

// The text with A-Z turned into a-z; every other byte stays.
std::string asciiLower(std::string_view text);

} // namespace velto::text
