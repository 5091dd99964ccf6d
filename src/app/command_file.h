#pragma once

#include <optional>
#include <string>

#include "store/command.h"
#include "store/command_change.h"
#include "store/command_store.h"

namespace velto::app {

// The command file the program works on: the one given with --file, else the home
// folder's, worked out anew by each operation. Here the store's failures become the
// program's fatal end (endWithFatalLine): none of these returns with an error.
class CommandFile {
  public:
    explicit CommandFile(std::optional<std::string> path) : path_(std::move(path)) {}

    store::CommandList load() const;
    // Saves `intended`, the whole list after `change`, under the file's lock; returns
    // what was written instead when the file had changed since this run last read or
    // wrote it and `change` was made to what it held.
    std::optional<store::CommandList> save(const store::CommandList& intended,
                                           const store::CommandChange& change) const;
    // The file's path: given, or the home folder's.
    std::string path() const;

    // Reads, updates and writes the file under its lock as one step; `missing` says
    // whether a missing file is read as empty and created.
    void update(store::MissingFile missing, const store::CommandFileUpdate& update) const;

  private:
    std::optional<std::string> path_;
    // What this run last read from or wrote to the file, which is not the file's
    // identity: it changes with every load and save.
    mutable store::CommandFileSession session_;
};

} // namespace velto::app
