#include "app/list_line.h"

#include "text/escape.h"

namespace velto::app {

std::string listLine(store::CommandView record, bool escapeUnprintables) {
    const auto shown = [&](std::string_view text) {
        return escapeUnprintables ? text::escapeForTerminal(text) : std::string(text);
    };
    return shown(record.Name) + '\t' + shown(record.Type) + '\t' + shown(record.Command) + '\n';
}

} // namespace velto::app
