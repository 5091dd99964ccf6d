#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_file.h"
#include "app/options.h"

namespace velto::app {

// The exit status of a refused command line (an unknown option, no such record).
inline constexpr int usageStatus = 2;
// The exit status of --print left without a pick (Quit, Ctrl+C), as 128 + SIGINT.
inline constexpr int cancelledPickStatus = 130;

// What each mode of the program does; each returns the program's exit status. The
// command file's failures end the program inside them with its fatal lines (CommandFile).

// What picking a command entry in the menu does.
enum class MenuPick {
    Run,          // run it; the program ends after it
    Print,        // --print: write its command line and a line feed to standard output
                  // (escaped as text::escapeForTerminal does when that is a terminal)
    RunAndReturn, // --loop: run it, wait for Enter, show the menu again
};

// The full-screen menu.
int showMenu(const CommandFile& file, MenuPick pick);

// --list: every record on a line of its own.
int listCommands(const CommandFile& file);

// --run NAME: the first record named `name`, launched as the main menu does. The
// parameters of a Shell line take the values `settings` give, else their defaults;
// one with neither is asked for on the terminal when standard input is one.
int runCommand(const CommandFile& file, const std::string& name,
               const std::vector<ParameterSetting>& settings);

// --add NAME COMMAND [--type TYPE]: the record appended in one save, which creates a
// missing command file.
int addCommand(const CommandFile& file, const Options& options);

// --import-ssh-config [FILE]: the Host aliases of `sshConfig` (the user's own
// configuration when none) appended as SSH records in one save.
int importSshConfig(const CommandFile& file, const std::optional<std::string>& sshConfig);

// Writes "velto: ", `message` and a line feed to standard error (escaped on a terminal).
void reportError(const std::string& message);

// Writes the output of a mode (--help, --version, --list, --print, --import-ssh-config,
// and every later mode that prints) to standard output. Returns 0, or 1 after
// "velto: write error: <error text>" on standard error when not all of it was written.
// The launcher's lines are best effort and do not come here.
int writeOutput(std::string_view text);

} // namespace velto::app
