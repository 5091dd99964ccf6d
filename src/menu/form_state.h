#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velto::menu {

// What the new-command form holds: the field texts as last changed and the
// option picked last. Created empty at start-up and never cleared. They view
// the fields' own texts and the option list, renewed by every change, so that
// a key in a field holding megabytes copies nothing.
struct FormState {
    std::string_view newName;
    std::string_view newCommand;
    std::string_view newType;
};

// The options of the form's Type drop-down, in their order.
inline const std::vector<std::string> types{"Command", "SSH"};

} // namespace velto::menu
