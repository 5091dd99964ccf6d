#include "menu/exit_paths.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>

#include "os/error_text.h"
#include "store/fatal.h"
#include "tui/terminal.h"

namespace velto::menu {
namespace {

[[noreturn]] void onTerminate() {
    tui::restoreActiveTerminal();
    std::abort();
}

void onOutOfMemory() {
    // Writing the line needs a little memory; should that fail too, the process ends
    // through onTerminate.
    std::set_new_handler(nullptr);
    store::fatal("Error allocating memory:", os::errorText(ENOMEM));
}

} // namespace

void restoreTerminalOnEveryExit() {
    std::set_terminate(onTerminate);
    std::set_new_handler(onOutOfMemory);
}

} // namespace velto::menu
