#pragma once

#include <string>
#include <vector>

namespace velto::store {

// One saved command. Text fields are UTF-8 byte strings of any length.
struct Command {
    std::string Name;
    std::string Command;
    std::string Type;

    bool operator==(const struct Command&) const = default;
};

using CommandList = std::vector<Command>;

} // namespace velto::store
