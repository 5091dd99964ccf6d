#pragma once

#include <iosfwd>
#include <string_view>

namespace velto::os {

// Writes `text` to standard error unbuffered, in one write where the system allows.
void writeStandardError(std::string_view text);

// A stream on standard error that keeps what it is given until it is flushed and then
// writes it with writeStandardError, in one write.
std::ostream& standardError();

} // namespace velto::os
