#pragma once

#include "store/command.h"
#include "store/command_change.h"

#include <functional>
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

// The records of a shared file at `path`, read by every rule of the command file and
// never written. A failure's message names the file: "Error decoding included file
// <path>:".
[[nodiscard]] LoadedCommands getIncludedCommandsAt(const std::string& path);

// Like getAllCommandsAt, but nothing at all at `path` (not even a broken link) gives the
// empty list: the file saveOrCreateAllCommands may create.
[[nodiscard]] LoadedCommands getAllCommandsIfPresentAt(const std::string& path);

// Saves `newCommands` to the command file at `path` like saveAllCommandsAt, but creates a
// missing file, readable and writable by its owner alone; an existing one is replaced
// whole as always.
[[nodiscard]] std::optional<StoreError> saveOrCreateAllCommands(const std::string& path,
                                                                const CommandList& newCommands);

// Whether nothing at all at the path (not even a broken link) counts as the empty list,
// a file that may then be created.
enum class MissingFile { Fails, IsEmpty };

// What one run knows of the command file: the bytes it last read or wrote there. Every
// save holds the file's lock for its read, decision and write. When the file still holds
// those bytes, the save writes the list it is given; when another program changed it
// since, the save makes its one change to what the file holds now and writes that, so
// no change from outside is lost. Content that does not decode then is left alone.
class CommandFileSession {
  public:
    // Like getAllCommandsAt (or getAllCommandsIfPresentAt), and remembers the bytes read.
    [[nodiscard]] LoadedCommands load(const std::string& path, MissingFile missing);

    struct Saved {
        std::optional<StoreError> error;
        // What was written when it had to be merged with a change from outside: the list
        // that later saves start from.
        std::optional<CommandList> merged;
    };
    // Writes `intended`, the whole list after `change`, or `change` made to the file's
    // current records when they are no longer what this run last read or wrote.
    [[nodiscard]] Saved save(const std::string& path, const CommandList& intended,
                             const CommandChange& change);

  private:
    // An empty list holding the bytes; none before the first load or save.
    std::optional<CommandList> known_;
};

// The records the file holds now, as `update` would have them; none: nothing to write.
using CommandFileUpdate = std::function<std::optional<CommandList>(const CommandList& current)>;

// Reads, updates and writes the command file at `path` under its lock, as one step that
// no other saver comes between. With MissingFile::IsEmpty a missing file is read as the
// empty list and created, readable and writable by its owner alone.
[[nodiscard]] std::optional<StoreError>
updateCommandFileAt(const std::string& path, MissingFile missing, const CommandFileUpdate& update);

// The same for one change.
[[nodiscard]] std::optional<StoreError>
applyToCommandFileAt(const std::string& path, MissingFile missing, const CommandChange& change);

} // namespace velto::store
