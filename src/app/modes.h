#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_file.h"
#include "app/options.h"

namespace velto::app {

// What each mode of the program does; each returns the program's exit status. The
// command file's failures end the program inside them with its fatal lines (CommandFile).

// The full-screen menu. With `printPick`, picking a command entry writes its command
// line and a line feed to standard output instead of running it.
int showMenu(const CommandFile& file, bool printPick);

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

// Writes "velto: ", `message` and a line feed to standard error.
void reportError(const std::string& message);

} // namespace velto::app
