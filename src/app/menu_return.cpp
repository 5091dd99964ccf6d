#include "app/menu_return.h"

#include <optional>

namespace velto::app {

std::size_t entryOfPick(const store::CommandList& commands, const PickedRecord& picked) {
    const store::Command wanted{picked.name, picked.command, picked.type};
    std::optional<std::size_t> sameName;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const store::Command record = commands[index];
        if (record == wanted)
            return index;
        if (!sameName && record.Name == wanted.Name)
            sameName = index;
    }
    return sameName.value_or(0);
}

} // namespace velto::app
