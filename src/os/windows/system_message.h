#pragma once

#include <cstdint>
#include <string>

namespace velto::os {

// The system's text for a Windows error code: in US English where the system has it,
// else in its default language, without trailing line breaks; "winapi error #N" when
// the system has no text for the code.
std::string systemMessage(std::uint32_t errorCode);

} // namespace velto::os
