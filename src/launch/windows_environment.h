#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velto {

// The environment a Windows child receives from the program's "NAME=value"
// entries: where a name occurs more than once (compared without regard to
// case) only its last entry is kept, at its place; when no entry is named
// SYSTEMROOT, "SYSTEMROOT=" and `systemRoot` is added at the end.
std::vector<std::string> adjustWindowsEnvironment(const std::vector<std::string>& entries,
                                                  std::string_view systemRoot);

} // namespace velto
