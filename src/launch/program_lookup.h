#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velto::launch {

// Where a program was found, or the error text telling why it cannot run.
struct ProgramLookup {
    std::string path;      // the file to start, when found
    std::string errorText; // empty when found

    bool found() const { return errorText.empty(); }

    static ProgramLookup at(std::string path) { return {std::move(path), {}}; }
    static ProgramLookup failed(std::string errorText) { return {{}, std::move(errorText)}; }

    bool operator==(const ProgramLookup&) const = default;
};

enum class FileKind {
    Missing, // nothing there, or a path through something that is not a folder
    Directory,
    File,
    Unknown, // cannot be told, e.g. a folder on the way may not be searched
};

// What the program lookups need to know about files. Relative paths are taken
// relative to the current directory.
class FileProbe {
  public:
    virtual ~FileProbe() = default;
    virtual FileKind kind(const std::string& path) const = 0;
    // Whether the system lets this program start the file as a program.
    virtual bool mayExecute(const std::string& path) const = 0;
    // Whether two existing paths name the same file.
    virtual bool sameFile(const std::string& first, const std::string& second) const = 0;
};

// The value of an environment variable, or none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Locates a program as a POSIX shell does. A name holding '/' is a path and must
// name an existing file that is not a folder. Any other name is searched in the
// folders of `searchPath` (the value of PATH, split at ':'); the first regular
// file there that may be executed wins, other files are passed over. A hit
// through an empty or relative folder lies relative to the current directory
// and is refused.
ProgramLookup findPosixProgram(const std::string& name, std::string_view searchPath,
                               const FileProbe& files);

// Finds the file Windows starts for the program name `name`, using PATH,
// PATHEXT and NoDefaultCurrentDirectoryInExePath from `environment`:
// a name holding ':', '\' or '/' is a path; any other name is searched in the
// PATH folders in order, each tried with the name as written (when it has an
// extension) and then with every extension of the list. A program found only
// through the current directory, or through a relative PATH folder, is refused.
ProgramLookup findWindowsProgram(const std::string& name, const FileProbe& files,
                                 const EnvironmentLookup& environment);

// The extensions a Windows program name is tried with, from the value of
// PATHEXT (empty when unset): lower-cased, split at ";", each with a leading
// ".". Empty pieces are skipped; without any piece the list is
// ".com", ".exe", ".bat", ".cmd".
std::vector<std::string> parsePathExt(std::string_view value);

// The folders of a Windows PATH value: split at semicolons outside double
// quotes, the quotes themselves dropped (they only protect a ";" in a folder
// name). Empty pieces stay; an empty value has no folders.
std::vector<std::string> splitWindowsSearchPath(std::string_view value);

} // namespace velto::launch
