#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "launch/process.h"
#include "os/streams.h"

namespace velto::launch {

// How a failure report ends: with "> press any key to continue" (the menu's way), or
// with the error line alone (for scripts, and for callers that print their own).
enum class FailureEnd { PressAnyKeyLine, ErrorLineOnly };

// Where the launcher's own lines go and how a failure report ends. The menu's
// launch writes to standard output; a script's keeps standard output for the
// command's own.
struct LaunchReport {
    os::StandardStream lines = os::StandardStream::Output;
    FailureEnd failureEnd = FailureEnd::PressAnyKeyLine;
};

// Runs a saved command, given by its three texts in the record's order, in the
// program's own terminal: prints the announcement of `name` and `type`, splits
// `commandLine` at its first space and hands name and argument to `execute`.
// `alwaysOneArgument` passes an empty argument to a command line without a
// space. A record of type "Shell" instead echoes its whole line and runs it
// through the user's shell (runThroughShell), reporting a failure as `execute`
// does. Returns how the program ended when it has ended or failed to start.
ChildOutcome launchCommand(std::string_view name, std::string_view commandLine,
                           std::string_view type, bool alwaysOneArgument, LaunchReport report = {});

// Prints "> " and the display line, runs the program and waits for it. A
// failure is reported on standard output as "> error: <text>" followed by
// "> press any key to continue"; no key is read.
ChildOutcome execute(const std::string& name, const std::vector<std::string>& args);

// Starts a program and waits for it; runProgram in the program.
using ProgramRunner =
    std::function<ChildOutcome(const std::string& name, const std::vector<std::string>& args)>;
// Runs a line through the user's shell and waits for it; runThroughShell in the program.
using ShellRunner = std::function<ChildOutcome(const std::string& line)>;

// Where the printed lines go. A terminal acts on the control characters a name or a
// command line may hold, so there each line is written escaped (text::escapeForTerminal);
// a pipe or a file gets the stored bytes unchanged. The two operations above choose by
// what standard output is.
enum class LineSink { Exact, Terminal };

// The same two operations printing to `out` and starting programs with `run` (and
// shell lines with `runShell`). Every line is flushed before the program starts.
ChildOutcome launchCommand(std::string_view name, std::string_view commandLine,
                           std::string_view type, bool alwaysOneArgument, std::ostream& out,
                           const ProgramRunner& run, LineSink sink = LineSink::Exact,
                           FailureEnd end = FailureEnd::PressAnyKeyLine,
                           const ShellRunner& runShell = runThroughShell);
ChildOutcome execute(const std::string& name, const std::vector<std::string>& args,
                     std::ostream& out, const ProgramRunner& run, LineSink sink = LineSink::Exact,
                     FailureEnd end = FailureEnd::PressAnyKeyLine);

// The line printed before the saved command `name` runs, without its line feed.
// Only a `type` of exactly "SSH" reads as a connection.
std::string announcementLine(std::string_view name, std::string_view type);

} // namespace velto::launch
