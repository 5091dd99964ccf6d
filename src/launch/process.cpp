/*
 * Takes a program call from its name to its outcome. Both entry points build a ProgramCall and
 * hand it to run, which checks the texts, looks the name up, starts the file and waits. Each step
 * that fails ends the run with its own error text, so nothing is started after a failed check or
 * lookup.
 */
#include "launch/process.h"

#include "launch/failure_text.h"
#include "launch/shell.h"
#include "os/environment.h"
#include "os/host.h"

namespace velto::launch {
namespace {

ProgramLookup findProgram(const std::string& name) {
    // This is no template, so the branch not taken must still compile on each system.
    if constexpr (os::hostSystem == os::HostSystem::Windows)
        return findWindowsProgram(name, systemFileProbe(), os::getEnvironmentVariable);
    else
        return findPosixProgram(name, os::getEnvironmentVariable("PATH").value_or(""),
                                systemFileProbe());
}

// A NUL byte cannot be passed to a program: the system would end the text there, and
// what ran would differ from what was shown.
bool holdsNul(const ProgramCall& call) {
    if (call.name.find('\0') != std::string::npos)
        return true;
    for (const std::string& arg : call.args) {
        if (arg.find('\0') != std::string::npos)
            return true;
    }
    return false;
}

ChildOutcome run(const ProgramCall& call) {
    // This comes before the lookup, whose system calls would also stop reading the name at the
    // NUL.
    if (holdsNul(call))
        return ChildOutcome::notStarted(startFailureText(call.name, invalidArgumentText));
    const ProgramLookup program = findProgram(call.name);
    if (!program.found())
        return ChildOutcome::notFound(program.errorText);
    ProcessEnd end = startAndWait(program.path, call);
    switch (end.kind) {
    case ProcessEnd::Kind::Exited:
        return ChildOutcome::exited(end.exitCode);
    case ProcessEnd::Kind::Signalled:
        // For a signalled child, exitCode carries the signal number.
        return ChildOutcome::signalled(std::move(end.text), end.exitCode);
    case ProcessEnd::Kind::StartRefused:
        return ChildOutcome::notStarted(startFailureText(program.path, end.text));
    case ProcessEnd::Kind::WaitFailed:
        break;
    }
    // Only WaitFailed gets here; the prefix tells it apart from a refused start.
    return ChildOutcome::notStarted("wait: " + end.text);
}

} // namespace

ChildOutcome runProgram(const std::string& name, const std::vector<std::string>& args) {
    // No ready command line is given here; shellCall supplies one on Windows.
    return run(ProgramCall{name, args, std::nullopt});
}

ChildOutcome runThroughShell(const std::string& line) {
    return run(shellCall(line, os::hostSystem, os::getEnvironmentVariable, systemFileProbe()));
}

} // namespace velto::launch
