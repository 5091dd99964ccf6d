#pragma once

#include <optional>
#include <string_view>

namespace velto::app {

// The shells Velto brings a key binding and a completion script for.
enum class Shell { Bash, Zsh, Fish, PowerShell };

// The shell a name given to --shell-init or --completion names: "bash", "zsh", "fish"
// or "powershell", exactly; none for any other text.
std::optional<Shell> shellNamed(std::string_view name);

// What --shell-init prints: the code that binds Alt+V to the menu's pick
// (examples/shell/ of the source tree).
std::string_view keyBindingScript(Shell shell);

// What --completion prints: the completion script (packaging/completions/ of the
// source tree, which the Debian package installs).
std::string_view completionScript(Shell shell);

} // namespace velto::app
