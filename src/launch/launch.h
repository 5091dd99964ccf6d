#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/process.h"
#include "store/command.h"

namespace velto {

// Runs a saved command in the program's own terminal: prints the announcement,
// splits the command line at its first space and hands name and argument to
// `execute`. `alwaysOneArgument` passes an empty argument to a command line
// without a space. Returns when the program has ended or failed to start.
void launchCommand(const Command& record, bool alwaysOneArgument);

// Prints "> " and the display line, runs the program and waits for it. A
// failure is reported on standard output as "> error: <text>" followed by
// "> press any key to continue"; no key is read.
void execute(const std::string& name, const std::vector<std::string>& args);

// Starts a program and waits for it; platform::runProgram in the program.
using ProgramRunner = std::function<platform::ChildOutcome(const std::string& name,
                                                           const std::vector<std::string>& args)>;

// The same two operations printing to `out` and starting programs with `run`.
// Every line is flushed before the program starts.
void launchCommand(const Command& record, bool alwaysOneArgument, std::ostream& out,
                   const ProgramRunner& run);
void execute(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
             const ProgramRunner& run);

} // namespace velto
