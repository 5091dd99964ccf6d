#pragma once

#include <string_view>

// The texts of the shell scripts in the source tree, built into the program by
// cmake/EmbedTexts.cmake (see src/CMakeLists.txt).
namespace velto::app::shell_script_files {

extern const std::string_view bashKeyBinding;
extern const std::string_view zshKeyBinding;
extern const std::string_view fishKeyBinding;
extern const std::string_view powerShellKeyBinding;
extern const std::string_view bashCompletion;
extern const std::string_view zshCompletion;
extern const std::string_view fishCompletion;
extern const std::string_view powerShellCompletion;

} // namespace velto::app::shell_script_files
