/*
 * Builds the starting values in two passes: each slot first takes its parameter's default, then
 * the settings overwrite slots in the order given, so the last one of a name wins.
 */
#include "app/parameter_values.h"

#include <algorithm>

#include "text/quoted_name.h"

namespace velto::app {

ParameterValues valuesFromSettings(const launch::ParameterizedLine& line,
                                   const std::vector<ParameterSetting>& settings,
                                   std::string_view recordName) {
    const std::vector<launch::LineParameter>& parameters = line.parameters();
    ParameterValues result;
    for (const launch::LineParameter& parameter : parameters)
        result.values.push_back(parameter.defaultValue);
    for (const ParameterSetting& setting : settings) {
        const auto found =
            std::find_if(parameters.begin(), parameters.end(),
                         [&](const launch::LineParameter& p) { return p.name == setting.name; });
        // An unknown name ends the work at once. The values filled so far stay in the result, so a
        // caller has to look at the error first.
        if (found == parameters.end()) {
            result.error = "no parameter " + text::quotedName(setting.name) + " in " +
                           text::quotedName(recordName);
            return result;
        }
        // Values and parameters run in parallel, so the position found in one is the slot in the
        // other.
        result.values[static_cast<std::size_t>(found - parameters.begin())] = setting.value;
    }
    return result;
}

} // namespace velto::app
