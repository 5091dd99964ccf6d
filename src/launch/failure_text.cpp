/*
 * Words the reasons why a launch failed. The small builders each make one text from its parts;
 * failureText chooses by how the child ended, composing a text for an exit code or a signal and
 * otherwise passing on the one the outcome carries.
 */
#include "launch/failure_text.h"

#include <array>
#include <charconv>

#include "text/quoted_name.h"

namespace velto::launch {
namespace {

std::string execErrorText(std::string_view name, std::string_view reason) {
    std::string text = "exec: " + text::quotedName(name) + ": ";
    text += reason;
    return text;
}

} // namespace

std::string exitStatusText(std::uint32_t code) {
    // The limit itself is already hex: 65535 reads "exit status 65535", 65536 reads "exit status
    // 0x10000".
    if (code < 65536)
        return "exit status " + std::to_string(code);
    // Eight hex digits hold any 32-bit code, so the conversion cannot run out of room and its
    // error is not looked at. It writes no terminating NUL, so the end pointer sets the length.
    std::array<char, 8> hex{};
    const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), code, 16).ptr;
    return "exit status 0x" + std::string(hex.data(), end);
}

std::string startFailureText(std::string_view path, std::string_view systemMessage) {
    std::string text = "fork/exec ";
    text += path;
    text += ": ";
    text += systemMessage;
    return text;
}

std::string notFoundText(std::string_view name, std::string_view searchPathName) {
    return execErrorText(name, "executable file not found in " + std::string(searchPathName));
}

std::string relativeToCurrentDirectoryText(std::string_view name) {
    return execErrorText(name, "cannot run executable found relative to current directory");
}

std::string fileDoesNotExistText(std::string_view name) {
    return execErrorText(name, "file does not exist");
}

std::optional<text::ErrorText> failureText(const ChildOutcome& outcome) {
    using Ending = ChildOutcome::Ending;
    switch (outcome.ending) {
    case Ending::Exited:
        // Having no text is what marks success, so a zero exit must not yield an empty string
        // instead.
        if (outcome.exitCode == 0)
            return std::nullopt;
        return exitStatusText(outcome.exitCode);
    case Ending::Signalled:
        return "signal: " + outcome.text;
    case Ending::NotFound:
    case Ending::NotStarted:
        return outcome.text;
    }
    // Reached only for an ending outside the cases above; it gives that path a return value too.
    return outcome.text;
}

} // namespace velto::launch
