#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/included_commands.h"

#include "store/command.h"
#include "store/command_change.h"
#include "store/command_store.h"

namespace velto::app {

// The variable that names the user's own command file when --file does not.
inline constexpr const char* commandFileVariable = "VELTO_FILE";

// The command file the program is told to use: `given` (--file), else the value of
// VELTO_FILE when it is set and not empty; none means the home folder's.
std::optional<std::string> namedCommandFile(std::optional<std::string> given);

// The separator of a list of paths in an environment variable: ';' on Windows, else ':'.
char pathListSeparator();

// The paths of a list such as VELTO_INCLUDE holds, in order; empty parts are skipped.
std::vector<std::string> splitPathList(std::string_view list, char separator);

// The files to include: those given with -I/--include, else those VELTO_INCLUDE lists.
std::vector<std::string> includedFilePaths(const std::vector<std::string>& fromOptions);

// The command file the program works on: the one named, else the home
// folder's, worked out anew by each operation, and the shared files included beside it,
// which are read by the same rules and never written. Here the store's failures become
// the program's fatal end (endWithFatalLine): none of these returns with an error.
class CommandFile {
  public:
    explicit CommandFile(std::optional<std::string> path,
                         std::vector<std::string> includedPaths = {})
        : path_(std::move(path)), includedPaths_(std::move(includedPaths)) {}

    store::CommandList load() const;
    // Saves `intended`, the whole list after `change`, under the file's lock; returns
    // what was written instead when the file had changed since this run last read or
    // wrote it and `change` was made to what it held.
    std::optional<store::CommandList> save(const store::CommandList& intended,
                                           const store::CommandChange& change) const;
    // The file's path: given, or the home folder's.
    std::string path() const;

    const std::vector<std::string>& includedPaths() const { return includedPaths_; }
    // The records of each included file, in the order given; a failure ends the
    // program with a line that names the file.
    std::vector<menu::IncludedCommands> loadIncluded() const;

    // Reads, updates and writes the file under its lock as one step; `missing` says
    // whether a missing file is read as empty and created.
    void update(store::MissingFile missing, const store::CommandFileUpdate& update) const;

  private:
    std::optional<std::string> path_;
    std::vector<std::string> includedPaths_;
    // What this run last read from or wrote to the file, which is not the file's
    // identity: it changes with every load and save.
    mutable store::CommandFileSession session_;
};

} // namespace velto::app
