#pragma once

#include <optional>
#include <string>

#include "store/command.h"

namespace velto::app {

// The variable that names the user's own command file when --file does not.
inline constexpr const char* commandFileVariable = "VELTO_FILE";

// The command file the program is told to use: `given` (--file), else the value of
// VELTO_FILE when it is set and not empty; none means the home folder's.
std::optional<std::string> namedCommandFile(std::optional<std::string> given);

// The command file the program works on: the one named, else the home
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
