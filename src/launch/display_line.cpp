/*
 * Joins a name and its arguments for display; an empty argument still adds its space.
 */
#include "launch/display_line.h"

namespace velto {

std::string displayLine(std::string_view name, const std::vector<std::string>& args) {
    std::string line(name);
    for (const auto& arg : args) {
        line += ' ';
        line += arg;
    }
    return line;
}

} // namespace velto
