/*
 * Casts a record's position straight to the character that picks its entry.
 */
#include "menu/command_entries.h"

namespace velto::menu {

char32_t commandShortcut(std::size_t commandId) {
    return static_cast<char32_t>(commandId);
}

} // namespace velto::menu
