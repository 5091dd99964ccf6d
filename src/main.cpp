#include <cstdio>

#include "menu/exit_paths.h"
#include "menu/screens.h"
#include "store/command_store.h"
#include "store/fatal.h"
#include "tui/app.h"
#include "tui/terminal.h"

int main() {
    using namespace velto;

    tui::App app;
    store::CommandList commands = store::getAllCommands(); // a failure ends here, screen untouched
    // A failing save ends the program from inside a menu action: the terminal
    // is given back first, so the fatal line is readable and the shell sane.
    store::setBeforeFatal(tui::restoreActiveTerminal);
    menu::restoreTerminalOnEveryExit();

    menu::Screens screens(app, std::move(commands), menu::systemServices());
    app.setRoot(&screens.root());
    if (const auto error = app.run()) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    return 0;
}
