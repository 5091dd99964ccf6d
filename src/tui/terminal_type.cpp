/*
 * Accepts any non-empty type except exactly "dumb"; otherwise builds the refusal text, in which an
 * empty TERM counts as unset.
 */
#include "tui/terminal_type.h"

namespace velto::tui {

std::optional<text::ErrorText> terminalTypeRefusal(std::optional<std::string_view> term) {
    if (term && !term->empty() && *term != "dumb")
        return std::nullopt;
    const std::string shown = term && !term->empty() ? "TERM=" + std::string(*term) : "TERM unset";
    return "this terminal (" + shown + ") cannot show the menu";
}

} // namespace velto::tui
