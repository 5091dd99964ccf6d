#pragma once

#include "store/command_file_io.h"
#include "store/file_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace velto::store {

// Reads all of `file` into `content`: room for the size the system told and one byte more
// (so that a single read also sees the end), at least 4 096 bytes, doubled whenever it
// fills up; a large file is read in a few pieces at once. A file too large for memory
// fails at "read" with the system's message for it; `path` names the file in errors.
[[nodiscard]] std::optional<FileError> readAll(const FileReader& file, std::string_view path,
                                               FileText& content);

// Whether all of `file` is exactly `expected`, found by reading it a piece at a time into
// a small room that is used again, so that no copy of a large file is made.
struct Comparison {
    bool same = false;
    std::optional<FileError> error;
};
[[nodiscard]] Comparison compareWhole(const FileReader& file, std::string_view expected);

// Opens the file at `path` and reads all of it, as readAll does.
[[nodiscard]] std::optional<FileError> readWholeFile(const std::string& path, FileText& content);

} // namespace velto::store
