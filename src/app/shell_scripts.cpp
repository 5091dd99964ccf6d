/*
 * One table ties each shell's name, enum value and two scripts together. The lookups by name and
 * by enum value both walk it, so a new shell needs a row there to be found.
 */
#include "app/shell_scripts.h"

#include "app/shell_script_files.h"

namespace velto::app {
namespace {

struct ShellScripts {
    std::string_view name;
    Shell shell;
    // References, not copies: the views are defined in another source file, and a copy taken while
    // this table is set up could precede their own initialization.
    const std::string_view& keyBinding;
    const std::string_view& completion;
};

const ShellScripts shells[] = {
    {"bash", Shell::Bash, shell_script_files::bashKeyBinding, shell_script_files::bashCompletion},
    {"zsh", Shell::Zsh, shell_script_files::zshKeyBinding, shell_script_files::zshCompletion},
    {"fish", Shell::Fish, shell_script_files::fishKeyBinding, shell_script_files::fishCompletion},
    {"powershell", Shell::PowerShell, shell_script_files::powerShellKeyBinding,
     shell_script_files::powerShellCompletion},
};

const ShellScripts& scriptsOf(Shell shell) {
    for (const ShellScripts& scripts : shells) {
        if (scripts.shell == shell)
            return scripts;
    }
    // Reached only for a value that has no row; the function returns a reference and so needs some
    // row to give.
    return shells[0];
}

} // namespace

std::optional<Shell> shellNamed(std::string_view name) {
    for (const ShellScripts& scripts : shells) {
        if (scripts.name == name)
            return scripts.shell;
    }
    return std::nullopt;
}

std::string_view keyBindingScript(Shell shell) {
    return scriptsOf(shell).keyBinding;
}

std::string_view completionScript(Shell shell) {
    return scriptsOf(shell).completion;
}

} // namespace velto::app
