#pragma once

namespace velto::menu {

// Makes the ways out that no code path chooses give the terminal back as well: an
// exception nobody catches ends the process with SIGABRT as before, and a failed
// allocation ends it with a fatal line, both after the terminal is restored.
void restoreTerminalOnEveryExit();

} // namespace velto::menu
