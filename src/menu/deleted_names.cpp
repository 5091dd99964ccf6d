/*
 * Filters a copy of the records against the deleted names, leaving the argument untouched.
 */
#include "menu/deleted_names.h"

namespace velto::menu {

CommandList DeletedNames::filter(const CommandList& commands) const {
    CommandList kept = commands;
    kept.keepOnly([this](const Command& record) { return !contains(record.Name); });
    return kept;
}

} // namespace velto::menu
