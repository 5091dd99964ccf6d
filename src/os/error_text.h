#pragma once

#include <string>

namespace velto::os {

// The C library's text for an errno value, e.g. "No such file or directory".
std::string errorText(int errnoValue);

} // namespace velto::os
