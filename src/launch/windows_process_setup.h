#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "launch/command_line.h"

namespace velto::launch {

// One argument quoted so that the usual Windows command-line splitting gives it
// back unchanged: "" for the empty text; wrapped in double quotes when it holds
// a space or a tab; a double quote escaped with a backslash and the backslashes
// in front of it (or, when wrapped, at the very end) doubled.
std::string quoteWindowsArgument(std::string_view arg);

// The command line a Windows child is started with: the name as written, then
// one space and each quoted argument.
std::string windowsCommandLine(std::string_view name, const std::vector<std::string>& args);
// The command line `call` is started with: its own when it has one, else the above.
std::string windowsCommandLine(const ProgramCall& call);

// The environment a Windows child receives from the program's "NAME=value"
// entries: where a name occurs more than once (compared without regard to
// case) only its last entry is kept, at its place; when no entry is named
// SYSTEMROOT, "SYSTEMROOT=" and `systemRoot` is added at the end.
std::vector<std::string> adjustWindowsEnvironment(const std::vector<std::string>& entries,
                                                  std::string_view systemRoot);

} // namespace velto::launch
