#pragma once

// What the command store needs from the operating system: reading a file, and replacing
// or creating a whole file.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velto::store {

enum class FileStep { Open, Read, Write, Close };

struct FileError {
    FileStep step;
    std::string text; // "<step> <path>: <the system's message>"
};

// The error of `step` on `path`, worded the same way on every system.
inline FileError fileError(FileStep step, std::string_view path, std::string_view systemMessage) {
    constexpr std::string_view words[] = {"open", "read", "write", "close"};
    std::string text(words[static_cast<int>(step)]);
    text += ' ';
    text += path;
    text += ": ";
    text += systemMessage;
    return {step, std::move(text)};
}

// The error text of a command file that is a FIFO, a device or a socket.
inline constexpr std::string_view notRegularFileText = "not a regular file";

// A file open for reading; closed when it goes.
class FileReader {
  public:
    virtual ~FileReader() = default;

    // The file's size as the system told it when the file was opened; 0 when it told none.
    virtual std::size_t sizeAtOpen() const = 0;

    struct Read {
        std::size_t count = 0; // 0 at the end of the file
        std::optional<FileError> error;
    };
    // Reads at most `size` bytes at `offset` into `data`, perhaps fewer. Safe to call from
    // several threads at once.
    virtual Read readAt(std::size_t offset, char* data, std::size_t size) const = 0;
};

struct OpenedFile {
    std::unique_ptr<FileReader> reader;
    std::optional<FileError> error;
};

// Opens the file for reading, sharing it with other readers and writers. A FIFO, a device
// or a socket is refused without waiting.
[[nodiscard]] OpenedFile openForReading(const std::string& path);

// The system's message for memory that ran out.
std::string outOfMemoryMessage();

// Opens the file read-only to prove that it exists; never creates it.
[[nodiscard]] std::optional<FileError> checkFileExists(const std::string& path);

// Whether nothing at all is at `path` (not even a broken link): the one case in which a
// command file may be created.
bool fileIsMissing(const std::string& path);

// Creates the file at `path` with `content`, readable and writable by its owner alone,
// failing at "open" when something is already there. A write that fails part-way
// removes the new file again.
[[nodiscard]] std::optional<FileError> createFileWithContent(const std::string& path,
                                                             std::string_view content);

// Replaces the whole content of the existing file at `path` so that a failure part-way
// leaves the previous content intact: the new text goes to a temporary file in the same
// folder, reaches the disk, takes the old file's permissions and is renamed over it. A
// symbolic link stays a link; its target is replaced. Where no temporary file can be made
// in that folder, the file is rewritten in place. A missing file is never created; a file
// that may not be written fails at "open" with its content untouched.
[[nodiscard]] std::optional<FileError> replaceFileContent(const std::string& path,
                                                          std::string_view content);

} // namespace velto::store
