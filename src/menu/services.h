#pragma once

#include <functional>

#include "store/command.h"

namespace velto::menu {

// What the screens do to the world outside the terminal: write the command file
// and run a picked command. The program gives the real store and launcher, a save
// that fails ending it; the screens' tests record the calls instead.
struct Services {
    std::function<void(const store::CommandList&)> save;
    std::function<void(store::CommandView, bool alwaysOneArgument)> launch;
};

} // namespace velto::menu
