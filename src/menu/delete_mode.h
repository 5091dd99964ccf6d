#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "menu/services.h"
#include "store/command.h"
#include "tui/list.h"

namespace velto::menu {

// The names deleted in this run. Every save writes the loaded records without
// them, so a later deletion or a Create never brings an earlier deletion back.
class DeletedNames {
  public:
    void add(std::string_view name) { names_.emplace(name); }
    bool contains(std::string_view name) const { return names_.contains(name); }
    store::CommandList filter(const store::CommandList& commands) const;

  private:
    std::set<std::string, std::less<>> names_;
};

// Switches the main menu between running and deleting what is picked; the
// title and frame colour show which mode is on.
void toggleDeleteMode(bool& deleteMode, tui::List& list);

// Removes every record named like record `commandId` from the command file.
// The menu and `commands` stay as they are until the next start.
void deleteCommand(std::size_t commandId, const store::CommandList& commands, tui::List& list,
                   DeletedNames& deleted, const Services& services);

} // namespace velto::menu
