#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto::os {

// The value of an environment variable as UTF-8, or none when it is unset.
std::optional<std::string> getEnvironmentVariable(std::string_view name);

// The process's whole environment, "NAME=value" entries in their order, as UTF-8.
std::vector<std::string> environmentEntries();

} // namespace velto::os
