/*
 * Scans the list once, returning at a full match and remembering the first record of the same name
 * as fallback; an empty list gives 0 as well.
 */
#include "app/menu_return.h"

#include <optional>

namespace velto::app {

std::size_t entryOfPick(const store::CommandList& commands, store::CommandView picked) {
    std::optional<std::size_t> sameName;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const store::CommandView record = commands[index];
        if (record == picked)
            return index;
        if (!sameName && record.Name == picked.Name)
            sameName = index;
    }
    return sameName.value_or(0);
}

} // namespace velto::app
