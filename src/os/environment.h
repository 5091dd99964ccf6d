#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the program starts with from the system: its arguments and its environment.
namespace velto::os {

// The program's arguments after its own name, as UTF-8. On Windows they come from the
// wide command line, so no character is lost to the narrow code page.
std::vector<std::string> programArguments(int argc, char** argv);

// The value of an environment variable as UTF-8, or none when it is unset.
std::optional<std::string> getEnvironmentVariable(std::string_view name);

// The process's whole environment, "NAME=value" entries in their order, as UTF-8.
std::vector<std::string> environmentEntries();

} // namespace velto::os
