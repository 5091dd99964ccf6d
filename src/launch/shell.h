#pragma once

#include <string>
#include <string_view>

#include "launch/command_line.h"
#include "launch/program_lookup.h"
#include "os/host.h"

namespace velto::launch {

// The type of a record whose whole command line runs through the user's shell.
inline constexpr std::string_view shellType = "Shell";

// The command line cmd.exe is started with for `line`: `"<shell>" /d /s /c "<line>"`.
// With /s, cmd takes away the first and the last quote and runs what is between as it
// stands, so the line keeps its own quotes; /d skips the AutoRun commands.
std::string cmdCommandLine(std::string_view shell, std::string_view line);

// How `line` runs through the user's shell on `system`:
// POSIX: `$SHELL -c LINE` when SHELL names an absolute path to an executable file,
// else `/bin/sh -c LINE`.
// Windows: %ComSpec% when it names an existing file, else
// %SystemRoot%\System32\cmd.exe (cmd.exe, looked up, without SystemRoot), started with
// cmdCommandLine.
ProgramCall shellCall(std::string_view line, os::HostSystem system,
                      const EnvironmentLookup& environment, const FileProbe& files);

} // namespace velto::launch
