#include "launch/launch.h"

#include <iostream>

#include "launch/command_line.h"
#include "launch/failure_text.h"

namespace velto::launch {

void launchCommand(const SavedCommand& record, bool alwaysOneArgument, std::ostream& out,
                   const ProgramRunner& run) {
    out << announcementLine(record) << '\n';
    const ProgramCall call = splitCommandText(record.commandLine, alwaysOneArgument);
    execute(call.name, call.args, out, run);
}

void execute(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
             const ProgramRunner& run) {
    // The child writes to the same terminal: everything printed so far must be
    // out before it starts.
    out << "> " << displayLine(name, args) << '\n' << std::flush;
    if (const auto failure = failureText(run(name, args)))
        out << "> error: " << *failure << '\n' << "> press any key to continue\n" << std::flush;
}

void launchCommand(const SavedCommand& record, bool alwaysOneArgument) {
    launchCommand(record, alwaysOneArgument, std::cout, runProgram);
}

void execute(const std::string& name, const std::vector<std::string>& args) {
    execute(name, args, std::cout, runProgram);
}

std::string announcementLine(const SavedCommand& record) {
    std::string line = record.type == "SSH" ? ">> Connecting you to " : ">> Executing ";
    line += record.name;
    return line;
}

} // namespace velto::launch
