#include "launch/launch.h"

#include <ostream>

#include "launch/command_line.h"
#include "launch/failure_text.h"
#include "os/streams.h"
#include "text/escape.h"

namespace velto::launch {
namespace {

std::string shown(std::string line, LineSink sink) {
    return sink == LineSink::Terminal ? text::escapeForTerminal(line) : line;
}

LineSink standardOutputSink() {
    return os::isTerminal(os::StandardStream::Output) ? LineSink::Terminal : LineSink::Exact;
}

} // namespace

ChildOutcome launchCommand(std::string_view name, std::string_view commandLine,
                           std::string_view type, bool alwaysOneArgument, std::ostream& out,
                           const ProgramRunner& run, LineSink sink) {
    out << shown(announcementLine(name, type), sink) << '\n';
    const ProgramCall call = splitCommandText(commandLine, alwaysOneArgument);
    return execute(call.name, call.args, out, run, sink);
}

ChildOutcome execute(const std::string& name, const std::vector<std::string>& args,
                     std::ostream& out, const ProgramRunner& run, LineSink sink) {
    // The child writes to the same terminal: everything printed so far must be
    // out before it starts.
    out << shown("> " + displayLine(name, args), sink) << '\n' << std::flush;
    ChildOutcome outcome = run(name, args);
    if (const auto failure = failureText(outcome))
        out << shown("> error: " + *failure, sink) << '\n'
            << "> press any key to continue\n"
            << std::flush;
    return outcome;
}

ChildOutcome launchCommand(std::string_view name, std::string_view commandLine,
                           std::string_view type, bool alwaysOneArgument) {
    return launchCommand(name, commandLine, type, alwaysOneArgument, os::standardOutput(),
                         runProgram, standardOutputSink());
}

ChildOutcome execute(const std::string& name, const std::vector<std::string>& args) {
    return execute(name, args, os::standardOutput(), runProgram, standardOutputSink());
}

std::string announcementLine(std::string_view name, std::string_view type) {
    std::string line = type == "SSH" ? ">> Connecting you to " : ">> Executing ";
    line += name;
    return line;
}

} // namespace velto::launch
