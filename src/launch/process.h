#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "launch/command_line.h"
#include "launch/program_lookup.h"

namespace velto::launch {

// How a started program ended, or why it never started.
struct ChildOutcome {
    // NotFound: the lookup found nothing it may start; NotStarted: the system
    // refused to start the file found, or the wait failed.
    enum class Ending { Exited, Signalled, NotFound, NotStarted };

    Ending ending = Ending::Exited;
    std::uint32_t exitCode = 0; // Exited: the program's exit code; Signalled: the signal
    std::string text;           // Signalled: the signal's name; otherwise the error text

    static ChildOutcome exited(std::uint32_t code) { return {Ending::Exited, code, {}}; }
    static ChildOutcome signalled(std::string signalName, std::uint32_t signal = 0) {
        return {Ending::Signalled, signal, std::move(signalName)};
    }
    static ChildOutcome notFound(std::string errorText) {
        return {Ending::NotFound, 0, std::move(errorText)};
    }
    static ChildOutcome notStarted(std::string errorText) {
        return {Ending::NotStarted, 0, std::move(errorText)};
    }

    bool operator==(const ChildOutcome&) const = default;
};

// Locates the program `name` by this system's rules, starts it with `name`
// as written followed by `args` as its arguments, in the current directory,
// with the program's environment, standard input, output and error and
// terminal, and waits until it has ended.
ChildOutcome runProgram(const std::string& name, const std::vector<std::string>& args);

// Runs `line` through the user's shell (shellCall) as runProgram runs a program; the
// lookup's texts tell when the shell itself cannot be started.
ChildOutcome runThroughShell(const std::string& line);

// What the system adapters do: start a file and wait, look at files. They word
// nothing; the texts come from the system or from runProgram.

struct ProcessEnd {
    enum class Kind { Exited, Signalled, StartRefused, WaitFailed };

    Kind kind = Kind::Exited;
    std::uint32_t exitCode = 0; // Exited: the program's exit code; Signalled: the signal
    std::string text;           // Signalled: the signal's name; otherwise the system's message
};

// Starts the file at `path` as runProgram describes, and waits until it has ended: on
// POSIX with the call's name as argument zero followed by its arguments, on Windows
// with windowsCommandLine(call).
ProcessEnd startAndWait(const std::string& path, const ProgramCall& call);

// The real file system, for the program lookups.
const FileProbe& systemFileProbe();

} // namespace velto::launch
