#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velto {

// The folders of a Windows PATH value: split at semicolons outside double
// quotes, the quotes themselves dropped (they only protect a ";" in a folder
// name). Empty pieces stay; an empty value has no folders.
std::vector<std::string> splitWindowsSearchPath(std::string_view value);

} // namespace velto
