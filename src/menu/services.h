#pragma once

#include <functional>
#include <optional>

#include "menu/command_book.h"
#include "store/command.h"
#include "store/command_change.h"

namespace velto::menu {

// What the screens do to the world outside the terminal: write the command file
// and run a picked command. The program gives the real store and launcher, a save
// that fails ending it; the screens' tests record the calls instead.
struct Services {
    // Writes `intended`, the whole list after `change`; returns what was written
    // instead when another program had changed the file and `change` was made to
    // what it held then.
    std::function<std::optional<store::CommandList>(const store::CommandList& intended,
                                                    const store::CommandChange& change)>
        save;
    std::function<void(store::CommandView, bool alwaysOneArgument)> launch;
};

// Saves what the book holds after `change` and returns what the file holds now;
// a list merged with a change from outside becomes the book's.
CommandBook::Saved saveChange(CommandBook& book, const store::CommandChange& change,
                              const Services& services);

} // namespace velto::menu
