#pragma once

#include <string>

namespace velto::text {

// The text of a failure, as the line that reports it shows it. What can fail without a
// value to give back returns std::optional<ErrorText>: none when it did not fail.
using ErrorText = std::string;

} // namespace velto::text
