#include "menu/command_entries.h"

namespace velto::menu {

char32_t commandShortcut(std::size_t commandId) {
    return static_cast<char32_t>(commandId);
}

void addCommandEntries(tui::List& list, const CommandList& commands,
                       const std::function<void(std::size_t commandId)>& pick) {
    for (std::size_t commandId = 0; commandId < commands.size(); ++commandId) {
        const Command& record = commands[commandId];
        list.addItem(record.Name, record.Command, commandShortcut(commandId),
                     [pick, commandId] { pick(commandId); });
    }
}

} // namespace velto::menu
