#pragma once

#include <string>
#include <string_view>

namespace velto {

// The text with A-Z turned into a-z; every other byte stays.
std::string asciiLower(std::string_view text);

} // namespace velto
