/*
 * Runs a saved command or a program and prints the lines around it: the announcement, the echoed
 * line and, after a failure, the error. The overloads without a stream choose the stream, the sink
 * and the real runner, then call the ones that take them. Both kinds of launch end in echoAndRun,
 * which starts the child and hands its outcome back unchanged.
 */
#include "launch/launch.h"

#include <ostream>

#include "launch/command_line.h"
#include "launch/failure_text.h"
#include "launch/shell.h"
#include "os/streams.h"
#include "text/escape.h"

namespace velto::launch {
namespace {

// Takes the line without its line feed; callers add that afterwards, so it is not subject to the
// escaping.
std::string shown(std::string line, LineSink sink) {
    return sink == LineSink::Terminal ? text::escapeForTerminal(line) : line;
}

// Asks about the very stream the lines go to: with output piped and errors on a terminal, lines
// sent to the error stream are escaped.
LineSink sinkOf(os::StandardStream stream) {
    return os::isTerminal(stream) ? LineSink::Terminal : LineSink::Exact;
}

std::ostream& streamOf(os::StandardStream stream) {
    return stream == os::StandardStream::Error ? os::standardError() : os::standardOutput();
}

// Prints the echo line, starts the child and reports how it failed, if it did.
template <typename Start>
ChildOutcome echoAndRun(const std::string& echoed, std::ostream& out, LineSink sink, FailureEnd end,
                        const Start& start) {
    // The child writes to the same terminal: everything printed so far must be
    // out before it starts.
    out << shown("> " + echoed, sink) << '\n' << std::flush;
    // Returns only once the child has ended or failed to start, so the error line comes after the
    // child's own output.
    ChildOutcome outcome = start();
    if (const auto failure = failureText(outcome)) {
        out << shown("> error: " + *failure, sink) << '\n';
        if (end == FailureEnd::PressAnyKeyLine)
            out << "> press any key to continue\n";
        out << std::flush;
    }
    return outcome;
}

} // namespace

ChildOutcome launchCommand(std::string_view name, std::string_view commandLine,
                           std::string_view type, bool alwaysOneArgument, std::ostream& out,
                           const ProgramRunner& run, LineSink sink, FailureEnd end,
                           const ShellRunner& runShell) {
    // Not flushed here: the flush after the echoed line sends both out before the child starts.
    out << shown(announcementLine(name, type), sink) << '\n';
    // The line goes to the shell whole, since splitting it would break its quoting and pipes;
    // alwaysOneArgument has no effect on this path.
    if (type == shellType) {
        const std::string line(commandLine);
        return echoAndRun(line, out, sink, end, [&] { return runShell(line); });
    }
    const ProgramCall call = splitCommandText(commandLine, alwaysOneArgument);
    return execute(call.name, call.args, out, run, sink, end);
}

ChildOutcome execute(const std::string& name, const std::vector<std::string>& args,
                     std::ostream& out, const ProgramRunner& run, LineSink sink, FailureEnd end) {
    // Only the echo is joined, without quotes; the runner gets the arguments as separate strings.
    return echoAndRun(displayLine(name, args), out, sink, end, [&] { return run(name, args); });
}

ChildOutcome launchCommand(std::string_view name, std::string_view commandLine,
                           std::string_view type, bool alwaysOneArgument, LaunchReport report) {
    // The shell runner is left to its default, runThroughShell.
    return launchCommand(name, commandLine, type, alwaysOneArgument, streamOf(report.lines),
                         runProgram, sinkOf(report.lines), report.failureEnd);
}

ChildOutcome execute(const std::string& name, const std::vector<std::string>& args) {
    const os::StandardStream lines = os::StandardStream::Output;
    return execute(name, args, streamOf(lines), runProgram, sinkOf(lines));
}

std::string announcementLine(std::string_view name, std::string_view type) {
    std::string line = type == "SSH" ? ">> Connecting you to " : ">> Executing ";
    line += name;
    return line;
}

} // namespace velto::launch
