#include "menu/deleted_names.h"

namespace velto::menu {

CommandList DeletedNames::filter(const CommandList& commands) const {
    CommandList kept;
    kept.reserve(commands.size());
    for (const Command& record : commands) {
        if (!contains(record.Name))
            kept.push_back(record);
    }
    return kept;
}

} // namespace velto::menu
