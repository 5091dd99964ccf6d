#pragma once

#include "store/command.h"

#include <optional>
#include <string>
#include <string_view>

namespace velto::store {

// Every operation works the path out anew and opens, reads or writes and closes the file
// within the call. A failure is returned, never acted on: the caller decides whether it
// ends the program (with the fatal line made of the error's two texts), tries again or
// tells which of several files failed.

// A failure of the store: the fatal line's message text and error text.
struct StoreError {
    std::string message;   // e.g. "Error opening command file:"
    std::string errorText; // e.g. "open /home/user/.commands.json: No such file or directory"

    bool operator==(const StoreError&) const = default;
};

struct CommandsPath {
    std::string path;
    std::optional<StoreError> error; // no home folder
};

struct LoadedCommands {
    CommandList commands;
    std::optional<StoreError> error;
};

// The environment variable naming the home folder: HOME, or USERPROFILE on Windows.
std::string_view homeFolderVariable();

// The command file's full path in the user's home folder.
[[nodiscard]] CommandsPath getCommandsPath();

// The whole list in file order.
[[nodiscard]] LoadedCommands getAllCommands();

// Replaces the file's whole content with `newCommands`. The file must already exist; a
// failure part-way leaves its previous content intact.
[[nodiscard]] std::optional<StoreError> saveAllCommands(const CommandList& newCommands);

// The same on the command file at `path` instead of the home folder's; the error texts
// name `path` as given.
[[nodiscard]] LoadedCommands getAllCommandsAt(const std::string& path);
[[nodiscard]] std::optional<StoreError> saveAllCommandsAt(const std::string& path,
                                                          const CommandList& newCommands);

// Like getAllCommandsAt, but nothing at all at `path` (not even a broken link) gives the
// empty list: the file saveOrCreateAllCommands may create.
[[nodiscard]] LoadedCommands getAllCommandsIfPresentAt(const std::string& path);

// Saves `newCommands` to the command file at `path` like saveAllCommandsAt, but creates a
// missing file, readable and writable by its owner alone; an existing one is replaced
// whole as always.
[[nodiscard]] std::optional<StoreError> saveOrCreateAllCommands(const std::string& path,
                                                                const CommandList& newCommands);

} // namespace velto::store
