#pragma once

#include <string>
#include <string_view>

namespace velto::os {

// UTF-8 inside the program, UTF-16 at the Windows API. Invalid input becomes U+FFFD.
std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

} // namespace velto::os
