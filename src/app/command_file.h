#pragma once

#include <optional>
#include <string>

#include "store/command.h"

namespace velto::app {

// The command file the program works on: the one given with --file, else the home
// folder's, worked out anew by each operation. Failures end the program with the
// command file's fatal lines.
class CommandFile {
  public:
    explicit CommandFile(std::optional<std::string> path) : path_(std::move(path)) {}

    store::CommandList load() const;
    void save(const store::CommandList& commands) const;
    // The file's path: given, or the home folder's.
    std::string path() const;

  private:
    std::optional<std::string> path_;
};

} // namespace velto::app
