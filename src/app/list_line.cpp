#include "app/list_line.h"

#include "launch/quoted_name.h"

namespace velto::app {

std::string listLine(const store::Command& record, bool escapeUnprintables) {
    const auto shown = [&](const std::string& text) {
        return escapeUnprintables ? launch::escapedUnprintables(text) : text;
    };
    return shown(record.Name) + '\t' + shown(record.Type) + '\t' + shown(record.Command) + '\n';
}

} // namespace velto::app
