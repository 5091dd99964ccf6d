#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace velto::os {

enum class StandardStream { Input, Output, Error };

// Writes `text` to standard error unbuffered, in one write where the system allows.
void writeStandardError(std::string_view text);

// A stream on standard error that keeps what it is given until it is flushed and then
// writes it with writeStandardError, in one write.
std::ostream& standardError();

// Why standard output took not all of a text: the system's text for the error, such as
// "No space left on device" or "Bad file descriptor".
struct OutputError {
    std::string text;
};

// Writes `text` (UTF-8) to standard output at once: on a Windows console through the
// console's wide API, so that it shows the same whatever the code page; to a file, a
// pipe or a POSIX terminal as the bytes given. A closed pipe may end the program by
// SIGPIPE, as it ends other command-line tools.
std::optional<OutputError> writeStandardOutput(std::string_view text);

// A stream on standard output that keeps what it is given until it is flushed and then
// writes it with writeStandardOutput, so that a line is never cut inside a character.
// Its writes are best effort: a failure is not reported.
std::ostream& standardOutput();

// Whether the stream comes from or goes to a terminal (on Windows, a console), where the control
// characters of a text act instead of being kept.
bool isTerminal(StandardStream stream);

} // namespace velto::os
