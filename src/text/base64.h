#pragma once

#include <string>
#include <string_view>

namespace velto::text {

// `bytes` in base64 (the standard alphabet, padded with "="), as terminals
// take the clipboard's content in an OSC 52 sequence.
std::string base64(std::string_view bytes);

} // namespace velto::text
