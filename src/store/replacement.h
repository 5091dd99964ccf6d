#pragma once

// Putting a complete new file in the old one's place where the system replaces a file in
// one call that may fail half-way (Windows' ReplaceFileW): which step follows which
// failure. The steps are a port, so that every failure can be tried on every system.

#include <optional>

#include "store/command_file_io.h"

namespace velto::store {

// The codes of the replacement's failures that the policy tells apart.
namespace replacement_codes {
inline constexpr unsigned long accessDenied = 5;
inline constexpr unsigned long sharingViolation = 32;
inline constexpr unsigned long unableToRemoveReplaced = 1175;
inline constexpr unsigned long unableToMoveReplacement = 1176;
inline constexpr unsigned long unableToMoveReplacement2 = 1177;
} // namespace replacement_codes

// The file may be written but not replaced: another program holds it open without
// allowing that, or the permissions forbid removing it.
bool refusesReplacement(unsigned long code);

// The steps, on the command file and the complete new file next to it.
class ReplacementSteps {
  public:
    virtual ~ReplacementSteps() = default;
    // Replaces the file by the new one, keeping its attributes; the failure's code.
    virtual std::optional<unsigned long> replace() = 0;
    // Renames the new file over the old one's place; the failure's code.
    virtual std::optional<unsigned long> moveOver() = 0;
    // Whether anything is at the command file's place.
    virtual bool targetExists() = 0;
    virtual void deleteNewFile() = 0;
    // Sets again what the new file did not take over from the old one.
    virtual void restoreTraits() = 0;
    // Writes the new text into the old file itself.
    virtual std::optional<FileError> rewriteInPlace() = 0;
    virtual FileError failure(unsigned long code) = 0;
};

// Replaces, or else renames over; success only where the command file's place then holds
// the new text. When the replacement failed after taking the old file away (1176, 1177)
// and nothing is left at its place, the new file is the only copy of either text and is
// kept. A file that refuses to be replaced is rewritten in place.
[[nodiscard]] std::optional<FileError> putReplacement(ReplacementSteps& steps);

} // namespace velto::store
