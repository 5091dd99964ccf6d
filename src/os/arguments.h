#pragma once

#include <string>
#include <vector>

namespace velto::os {

// The program's arguments after its own name, as UTF-8. On Windows they come from the
// wide command line, so no character is lost to the narrow code page.
std::vector<std::string> programArguments(int argc, char** argv);

} // namespace velto::os
