/*
 * Builds the line by passing each text through one lambda that escapes or copies it; the tabs and
 * the line feed are added outside it and stay real.
 */
#include "app/list_line.h"

#include "text/escape.h"

namespace velto::app {

std::string listLine(store::CommandView record, bool escapeUnprintables,
                     std::optional<std::string_view> file) {
    const auto shown = [&](std::string_view text) {
        return escapeUnprintables ? text::escapeForTerminal(text) : std::string(text);
    };
    std::string line =
        shown(record.Name) + '\t' + shown(record.Type) + '\t' + shown(record.Command);
    if (file)
        line += '\t' + shown(*file);
    return line + '\n';
}

} // namespace velto::app
