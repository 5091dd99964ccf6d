#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velto::platform {

// How a started program ended, or why it never started.
struct ChildOutcome {
    enum class Ending { Exited, Signalled, NotStarted };

    Ending ending = Ending::Exited;
    std::uint32_t exitCode = 0; // Exited: the program's exit code
    std::string text;           // Signalled: the signal's name; NotStarted: the error text

    static ChildOutcome exited(std::uint32_t code) { return {Ending::Exited, code, {}}; }
    static ChildOutcome signalled(std::string signalName) {
        return {Ending::Signalled, 0, std::move(signalName)};
    }
    static ChildOutcome notStarted(std::string errorText) {
        return {Ending::NotStarted, 0, std::move(errorText)};
    }

    bool operator==(const ChildOutcome&) const = default;
};

// Locates the program `name` the way this system does, starts it with `name`
// as written followed by `args` as its arguments, in the current directory,
// with the program's environment, standard input, output and error and
// terminal, and waits until it has ended.
ChildOutcome runProgram(const std::string& name, const std::vector<std::string>& args);

} // namespace velto::platform
