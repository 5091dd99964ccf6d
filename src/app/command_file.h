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
