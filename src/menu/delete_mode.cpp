#include "menu/delete_mode.h"

#include "menu/menu_colors.h"

namespace velto::menu {

void toggleDeleteMode(bool& deleteMode, tui::List& list) {
    if (deleteMode) {
        list.setTitle("Your Velto Commmands");
        list.setBorderColor(menuFramePurple);
        deleteMode = false;
    } else {
        list.setTitle("DELETE MODE");
        list.setBorderColor(deleteFrameOrangeRed);
        deleteMode = true;
    }
}

void deleteCommand(std::size_t commandId, const CommandList& commands, tui::List& list,
                   DeletedNames& deleted, const Services& services) {
    deleted.add(commands[commandId].Name);
    services.save(deleted.filter(commands));
    list.setTitle("Deleted, Restart to view changes...");
}

} // namespace velto::menu
