#include "tui/escape_sequences.h"

#include "text/base64.h"

namespace velto::tui::escape {

std::string setClipboard(std::string_view bytes) {
    // "c": the clipboard, not the primary selection.
    return "\x1b]52;c;" + text::base64(bytes) + "\x1b\\";
}

} // namespace velto::tui::escape
