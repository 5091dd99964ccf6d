#pragma once

#include <string>
#include <string_view>

namespace velto::store {

inline constexpr std::string_view commandFileName = ".commands.json";

// The command file inside a Windows home folder: joined with a backslash (none after a
// trailing separator, none after a bare drive such as "C:"), then normalised: slashes become
// backslashes, runs of separators collapse, "." goes and ".." removes the element before it.
// A drive ("C:") or UNC share ("\\server\share") at the start is kept as it is.
std::string windowsCommandsPath(std::string_view userProfile);

// The command file inside a POSIX home folder: joined with a slash and cleaned the same way.
std::string posixCommandsPath(std::string_view home);

} // namespace velto::store
