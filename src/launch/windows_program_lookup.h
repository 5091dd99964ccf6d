#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "launch/program_lookup.h"

namespace velto {

// What the Windows program lookup needs to know about files. Relative paths
// are taken relative to the current directory.
class FileProbe {
  public:
    virtual ~FileProbe() = default;
    virtual bool exists(const std::string& path) const = 0;
    virtual bool isDirectory(const std::string& path) const = 0;
    // Whether two existing paths name the same file.
    virtual bool sameFile(const std::string& first, const std::string& second) const = 0;
};

// The value of an environment variable, or none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Finds the file Windows starts for the program name `name`, using PATH,
// PATHEXT and NoDefaultCurrentDirectoryInExePath from `environment`:
// a name holding ':', '\' or '/' is a path; any other name is searched in the
// PATH folders in order, each tried with the name as written (when it has an
// extension) and then with every extension of the list. A program found only
// through the current directory, or through a relative PATH folder, is refused.
ProgramLookup findWindowsProgram(const std::string& name, const FileProbe& files,
                                 const EnvironmentLookup& environment);

} // namespace velto
