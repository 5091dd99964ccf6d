/*
 * Composes the texts of --help and --version and returns them, line feeds included, for the caller
 * to print. The help is one long text, cut where the wording depends on the system; those parts
 * are chosen first and then joined in.
 */
#include "app/usage.h"

#include "os/host.h"

namespace velto::app {
namespace {

// Known at compile time, but the choices below are ordinary expressions: both sides are compiled
// on each system and must be valid there.
constexpr bool onWindows = os::hostSystem == os::HostSystem::Windows;

} // namespace

std::string usageText() {
    // Text for the reader only: nothing here expands the tilde or the variables, and a change to
    // these strings does not change which file is used.
    const std::string commandFile =
        onWindows ? "%USERPROFILE%\\.commands.json" : "~/.commands.json";
    const std::string fileVariable = onWindows ? "%VELTO_FILE%" : "$VELTO_FILE";
    const std::string sshConfig = onWindows ? "%USERPROFILE%\\.ssh\\config" : "~/.ssh/config";
    // Windows has no man: the zip carries the manual as a Markdown file.
    const std::string manual = onWindows ? "docs\\manual.md in Velto's zip" : "man velto";
    // Neighbouring literals join by themselves; a plus is needed only around the inserted strings,
    // and each one must have a std::string on one side, since two literals cannot be added.
    // Descriptions start after 22 characters, or two spaces after a spelling too long for that. No
    // formatter reads the text, so the double braces around NAME are printed as they stand.
    return "Usage: velto [-f PATH] [--loop | --print | --list | --run NAME [--set N=V]...]\n"
           "       velto [-f PATH] --import-ssh-config [FILE] | --add NAME CMD [--type T]\n"
           "       velto --shell-init SHELL | --completion SHELL | -h | -V\n"
           "Without options: the menu of saved commands; the one picked runs here.\n"
           "\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "  -f, --file PATH     use PATH as the command file (default " +
           fileVariable +
           ")\n"
           "      --loop          back to the menu after each picked command\n"
           "      --print         pick in the menu, print the command line, run nothing\n"
           "      --list          print each saved command: name, type, command line\n"
           "      --run NAME      run the first command named NAME, without the menu;\n"
           "                      exit with its status (no such command: 2)\n"
           "      --set NAME=VALUE  with --run: the value of {{NAME}} in a Shell line\n"
           "      --import-ssh-config [FILE]  save the Host aliases of FILE as SSH commands\n"
           "                      (default " +
           sshConfig +
           "); makes a missing file\n"
           "      --add NAME COMMAND [--type TYPE]  append a command of TYPE (Command,\n"
           "                      SSH, Shell; default Command); makes a missing file\n"
           "      --shell-init SHELL  print the key binding (Alt+V) for SHELL\n"
           "      --completion SHELL  print the completion script for SHELL\n"
           "  SHELL is bash, zsh, fish or powershell: eval \"$(velto --shell-init bash)\"\n"
           "The command file is " +
           fileVariable + ", else " + commandFile +
           "; the menu never\n"
           "creates it. A Shell command runs through your shell. --help and --version\n"
           "win over every other argument. More in the manual: " +
           manual + "\n";
}

std::string versionLine() {
    // Works only while VELTO_VERSION is a macro for a quoted string literal, which the compiler
    // joins with its neighbours.
    return "velto " VELTO_VERSION "\n";
}

} // namespace velto::app
