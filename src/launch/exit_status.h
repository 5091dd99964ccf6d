#pragma once

#include "launch/process.h"

namespace velto::launch {

// The exit status that passes on how a command run from the command line ended, as a
// shell gives it: the program's own exit code, 128 and the number of a signal that
// ended it, 127 when no program to start was found, 126 when the system refused to
// start the one found.
int exitStatusOf(const ChildOutcome& outcome);

} // namespace velto::launch
