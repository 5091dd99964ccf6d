#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto::launch {

// A program name and the arguments it is started with.
struct ProgramCall {
    std::string name;
    std::vector<std::string> args;
    // On Windows, the command line the program is started with as it stands, for a
    // shell that reads its line by rules of its own; without it the line is quoted
    // from the name and the arguments.
    std::optional<std::string> windowsCommandLine;

    bool operator==(const ProgramCall&) const = default;
};

// Splits a stored command line at its first space byte: the text before it is
// the program name, everything after it the one argument, byte for byte.
// Without a space the whole text is the name, with no argument, or with one
// empty argument when `alwaysOneArgument` is set.
ProgramCall splitCommandText(std::string_view text, bool alwaysOneArgument);

// The program name followed by each argument after one space, unquoted.
std::string displayLine(std::string_view name, const std::vector<std::string>& args);

} // namespace velto::launch
