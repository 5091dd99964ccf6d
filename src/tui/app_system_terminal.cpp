// Apart from the rest of the loop, so programs and tests that bring their own
// terminal do not link the platform's backend.
#include "platform/system_terminal.h"
#include "tui/app.h"

namespace velto::tui {

App::App() : App(platform::createSystemTerminal()) {}

} // namespace velto::tui
