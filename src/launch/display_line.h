#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velto {

// The program name followed by each argument after one space, unquoted.
std::string displayLine(std::string_view name, const std::vector<std::string>& args);

} // namespace velto
