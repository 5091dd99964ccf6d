#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/error_text.h"

namespace velto::tui {

// Why the menu cannot run on a POSIX terminal of type `term` (the value of TERM, none
// when unset): a dumb terminal, or none named, cannot move the cursor. None when it can.
std::optional<text::ErrorText> terminalTypeRefusal(std::optional<std::string_view> term);

} // namespace velto::tui
