#include "launch/launch.h"

#include <ostream>

#include "launch/command_line.h"
#include "launch/failure_text.h"
#include "os/standard_output.h"

namespace velto::launch {

ChildOutcome launchCommand(const SavedCommand& record, bool alwaysOneArgument, std::ostream& out,
                           const ProgramRunner& run) {
    out << announcementLine(record) << '\n';
    const ProgramCall call = splitCommandText(record.commandLine, alwaysOneArgument);
    return execute(call.name, call.args, out, run);
}

ChildOutcome execute(const std::string& name, const std::vector<std::string>& args,
                     std::ostream& out, const ProgramRunner& run) {
    // The child writes to the same terminal: everything printed so far must be
    // out before it starts.
    out << "> " << displayLine(name, args) << '\n' << std::flush;
    ChildOutcome outcome = run(name, args);
    if (const auto failure = failureText(outcome))
        out << "> error: " << *failure << '\n' << "> press any key to continue\n" << std::flush;
    return outcome;
}

ChildOutcome launchCommand(const SavedCommand& record, bool alwaysOneArgument) {
    return launchCommand(record, alwaysOneArgument, os::standardOutput(), runProgram);
}

ChildOutcome execute(const std::string& name, const std::vector<std::string>& args) {
    return execute(name, args, os::standardOutput(), runProgram);
}

std::string announcementLine(const SavedCommand& record) {
    std::string line = record.type == "SSH" ? ">> Connecting you to " : ">> Executing ";
    line += record.name;
    return line;
}

} // namespace velto::launch
