/*
 * Flips delete mode, and carries a deletion or its undoing from the book to the save, then reports
 * it in the list's title. No list entry is removed here, so menu positions keep matching the
 * loaded records.
 */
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
    // The id indexes the loaded commands unchecked, and the book deletes by the name found there.
    saveChange(book, book.deleteName(commands[commandId].Name), services);
    list.setTitle(std::string(deletedTitle));
}

void undoDeletion(tui::List& list, CommandBook& book, const Services& services) {
    const std::optional<CommandBook::Undone> undone = book.undoDeletion();
    if (!undone)
        return;
    saveChange(book, undone->change, services);
    list.setTitle(std::string(restoredTitlePrefix) + undone->name);
}

} // namespace velto::menu
