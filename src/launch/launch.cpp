#include "launch/launch.h"

#include <iostream>

#include "launch/announcement.h"
#include "launch/command_split.h"
#include "launch/display_line.h"
#include "launch/failure_text.h"

namespace velto {

void launchCommand(const Command& record, bool alwaysOneArgument, std::ostream& out,
                   const ProgramRunner& run) {
    out << announcementLine(record) << '\n';
    const ProgramCall call = splitCommandText(record.Command, alwaysOneArgument);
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

void launchCommand(const Command& record, bool alwaysOneArgument) {
    launchCommand(record, alwaysOneArgument, std::cout, platform::runProgram);
}

void execute(const std::string& name, const std::vector<std::string>& args) {
    execute(name, args, std::cout, platform::runProgram);
}

} // namespace velto
