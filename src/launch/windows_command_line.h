#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velto {

// One argument quoted so that the usual Windows command-line splitting gives it
// back unchanged: "" for the empty text; wrapped in double quotes when it holds
// a space or a tab; a double quote escaped with a backslash and the backslashes
// in front of it (or, when wrapped, at the very end) doubled.
std::string quoteWindowsArgument(std::string_view arg);

// The command line a Windows child is started with: the name as written, then
// one space and each quoted argument.
std::string windowsCommandLine(std::string_view name, const std::vector<std::string>& args);

} // namespace velto
