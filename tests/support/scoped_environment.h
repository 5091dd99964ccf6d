#pragma once

#include <optional>
#include <string>

#include "os/environment.h"

namespace velto::testing_support {

// Sets the variable `name` (UTF-8) for the process, or removes it when `value` is none.
void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value);

// Sets (or unsets) an environment variable for one test.
class ScopedEnvironmentVariable {
  public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)), old_(os::getEnvironmentVariable(name_)) {
        setEnvironmentVariable(name_, value);
    }
    ~ScopedEnvironmentVariable() { setEnvironmentVariable(name_, old_); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace velto::testing_support
