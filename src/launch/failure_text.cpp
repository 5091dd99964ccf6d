#include "launch/failure_text.h"

#include <array>
#include <charconv>

namespace velto {

std::string exitStatusText(std::uint32_t code) {
    if (code < 65536)
        return "exit status " + std::to_string(code);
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

std::optional<std::string> failureText(const platform::ChildOutcome& outcome) {
    using Ending = platform::ChildOutcome::Ending;
    switch (outcome.ending) {
    case Ending::Exited:
        if (outcome.exitCode == 0)
            return std::nullopt;
        return exitStatusText(outcome.exitCode);
    case Ending::Signalled:
        return "signal: " + outcome.text;
    case Ending::NotStarted:
        return outcome.text;
    }
    return outcome.text;
}

} // namespace velto
