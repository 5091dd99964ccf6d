/*
 * Sets or removes a variable of the process; the 1 lets setenv replace an existing value.
 */
#include "support/scoped_environment.h"

#include <cstdlib>

namespace velto::testing_support {

void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

} // namespace velto::testing_support
