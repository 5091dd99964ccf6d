#pragma once

#include <optional>
#include <string>

#include "store/command.h"

namespace velto::app {

// The command file the program works on: the one given with --file, else the home
// folder's, worked out anew by each operation. Here the store's failures become the
// program's fatal end (endWithFatalLine): none of these returns with an error.
class CommandFile {
  public:
    explicit CommandFile(std::optional<std::string> path) : path_(std::move(path)) {}

    store::CommandList load() const;
    void save(const store::CommandList& commands) const;
    // The file's path: given, or the home folder's.
    std::string path() const;

    // Like load, but nothing at all at the path gives the empty list.
    store::CommandList loadIfPresent() const;
    // Like save, but creates a missing file, readable and writable by its owner alone.
    void saveOrCreate(const store::CommandList& commands) const;

  private:
    std::optional<std::string> path_;
};

} // namespace velto::app
