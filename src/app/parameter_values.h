#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "launch/line_parameters.h"

namespace velto::app {

// What --run fills a line's parameters with, by parameter: the last --set of its name,
// else its default; none where it has neither, for the caller to ask for.
struct ParameterValues {
    std::vector<std::optional<std::string>> values;
    // Why the settings were refused: one names no parameter of the line.
    std::optional<std::string> error;
};

ParameterValues valuesFromSettings(const launch::ParameterizedLine& line,
                                   const std::vector<ParameterSetting>& settings,
                                   std::string_view recordName);

} // namespace velto::app
