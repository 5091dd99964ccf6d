#pragma once

#include <string>
#include <vector>

namespace velto::menu {

// What the new-command form holds: the field texts as last changed and the
// option picked last. Created empty at start-up and never cleared.
struct FormState {
    std::string newName;
    std::string newCommand;
    std::string newType;
};

// The options of the form's Type drop-down, in their order.
inline const std::vector<std::string> types{"Command", "SSH"};

} // namespace velto::menu
