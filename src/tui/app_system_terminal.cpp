// Apart from the rest of the loop, so programs and tests that bring their own
// terminal do not link the platform's backend.
#include "tui/app.h"
#include "tui/system_terminal.h"

namespace velto::tui {

App::App() : App(createSystemTerminal()) {}

} // namespace velto::tui
