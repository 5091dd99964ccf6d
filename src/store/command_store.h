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

// The same on the command file at `path` instead of the home folder's; the fatal
// lines name `path` as given.
CommandList getAllCommandsAt(const std::string& path);
void saveAllCommandsAt(const std::string& path, const CommandList& newCommands);

// Whether a command file is at `path`: false only when nothing is there at all.
bool commandFileExists(const std::string& path);

// Saves `newCommands` to the command file at `path` like saveAllCommands, but creates a
// missing file, readable and writable by its owner alone; an existing one is replaced
// whole as always.
void saveOrCreateAllCommands(const std::string& path, const CommandList& newCommands);

} // namespace velto::store
