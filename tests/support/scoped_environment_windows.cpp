/*
 * Converts the name and value from UTF-8 to UTF-16 for the wide Windows call, where a null value
 * removes the variable.
 */
#include "support/scoped_environment.h"

#include <windows.h>

#include "os/windows/utf16.h"

namespace velto::testing_support {

void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
    const std::wstring wideName = os::toUtf16(name);
    if (value)
        SetEnvironmentVariableW(wideName.c_str(), os::toUtf16(*value).c_str());
    else
        SetEnvironmentVariableW(wideName.c_str(), nullptr);
}

} // namespace velto::testing_support
