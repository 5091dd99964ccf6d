#include "menu/rebuilt_menu.h"

#include "menu/command_entries.h"
#include "menu/menu_colors.h"

namespace velto::menu {

std::unique_ptr<tui::List> buildRebuiltMenu(const CommandList& commands,
                                            const std::function<void(std::size_t)>& pick) {
    auto list = std::make_unique<tui::List>();
    addCommandEntries(*list, commands, pick);
    list->setBorder(true);
    list->setTitle(menuTitle);
    list->setTitleAlign(tui::Align::Center);
    list->setBorderColor(rebuiltFrameGreen);
    return list;
}

} // namespace velto::menu
