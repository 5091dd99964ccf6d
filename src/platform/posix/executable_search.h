#pragma once

#include <string>
#include <string_view>

#include "launch/program_lookup.h"

namespace velto::platform {

// Locates a program as a shell does. A name holding '/' is a path and must
// name an existing file that is not a folder. Any other name is searched in the
// folders of `searchPath` (the value of PATH, split at ':'); the first regular
// file there that may be executed wins, other files are passed over. A hit
// through an empty or relative folder lies relative to the current directory
// and is refused.
ProgramLookup findPosixProgram(const std::string& name, std::string_view searchPath);

} // namespace velto::platform
