#include "menu/delete_mode.h"

#include "menu/menu_style.h"

namespace velto::menu {

store::CommandList DeletedNames::filter(const store::CommandList& commands) const {
    store::CommandList kept = commands;
    kept.keepOnly([this](const store::Command& record) { return !contains(record.Name); });
    return kept;
}

void toggleDeleteMode(bool& deleteMode, tui::List& list) {
    deleteMode = !deleteMode;
    list.setTitle(std::string(deleteMode ? deleteModeTitle : leftDeleteModeTitle));
    list.setBorderColor(deleteMode ? deleteFrameOrangeRed : mainFramePurple);
}

void deleteCommand(std::size_t commandId, const store::CommandList& commands, tui::List& list,
                   DeletedNames& deleted, const Services& services) {
    deleted.add(commands[commandId].Name);
    services.save(deleted.filter(commands));
    list.setTitle(std::string(deletedTitle));
}

} // namespace velto::menu
