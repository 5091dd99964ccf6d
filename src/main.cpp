#include <cstdio>

#include "menu/screens.h"
#include "store/command_store.h"
#include "store/fatal.h"
#include "tui/app.h"
#include "tui/terminal.h"

int main() {
    using namespace velto;

    tui::App app;
    CommandList commands = getAllCommands(); // a failure ends the program here, screen untouched
    // A failing save ends the program from inside a menu action: the terminal
    // is given back first, so the fatal line is readable and the shell sane.
    setBeforeFatal(tui::restoreActiveTerminal);

    menu::Screens screens(app, std::move(commands), menu::systemServices());
    app.setRoot(&screens.pages(), true);
    if (const auto error = app.run()) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    return 0;
}
