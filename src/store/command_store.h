#pragma once

#include "store/command.h"

#include <string>
#include <string_view>

namespace velto::store {

// Every operation works the path out anew and opens, reads or writes and closes the file
// within the call. A failure never returns: it ends the process through `fatal`.

// The environment variable naming the home folder: HOME, or USERPROFILE on Windows.
std::string_view homeFolderVariable();

// The command file's full path in the user's home folder.
std::string getCommandsPath();

// The whole list in file order.
CommandList getAllCommands();

// Replaces the file's whole content with `newCommands`. The file must already exist; a
// failure part-way leaves its previous content intact.
void saveAllCommands(const CommandList& newCommands);

} // namespace velto::store
