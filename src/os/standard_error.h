#pragma once

#include <string_view>

namespace velto::os {

// Writes `text` to standard error unbuffered, in one write where the system allows.
void writeStandardError(std::string_view text);

} // namespace velto::os
