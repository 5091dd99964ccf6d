#include "menu/delete_mode.h"

#include "menu/menu_style.h"

namespace velto::menu {

void toggleDeleteMode(bool& deleteMode, tui::List& list) {
    deleteMode = !deleteMode;
    list.setTitle(std::string(deleteMode ? deleteModeTitle : leftDeleteModeTitle));
    list.setBorderColor(deleteMode ? deleteFrameOrangeRed : mainFramePurple);
}

void deleteCommand(std::size_t commandId, const store::CommandList& commands, tui::List& list,
                   CommandBook& book, const Services& services) {
    book.deleteName(commands[commandId].Name);
    services.save(book.saved().records);
    list.setTitle(std::string(deletedTitle));
}

void undoDeletion(tui::List& list, CommandBook& book, const Services& services) {
    const std::optional<std::string> restored = book.undoDeletion();
    if (!restored)
        return;
    services.save(book.saved().records);
    list.setTitle(std::string(restoredTitlePrefix) + *restored);
}

} // namespace velto::menu
