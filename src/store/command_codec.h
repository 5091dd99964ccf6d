#pragma once

#include "store/command.h"

#include <optional>
#include <string>
#include <string_view>

namespace velto::store {

// The command file's exact text for `commands`: compact JSON, members in the order
// "name", "command", "type", and `null` for an empty list.
std::string encodeCommands(const CommandList& commands);

struct DecodedCommands {
    CommandList commands;
    // The decoder's message when the content is not an acceptable command list.
    std::optional<std::string> error;
};

// Reads a command file's content. The whole content is checked for well-formed JSON
// first, so a syntax error anywhere wins over a value of the wrong kind.
DecodedCommands decodeCommands(std::string_view content);

} // namespace velto::store
