#pragma once

#include <string>

namespace velto::app {

// The text of --help: synopsis, every option, where the command file is, and where to
// read more. One screen.
std::string usageText();

// The line of --version: "velto" and the version.
std::string versionLine();

// The second line after a refused argument.
inline constexpr const char* tryHelpLine = "Try \"velto --help\".\n";

} // namespace velto::app
