/*
 * Reads the arguments and the environment through the wide Windows calls and converts them to
 * UTF-8. What the system allocates for the argument array and the environment block is freed here
 * once its strings are copied.
 */
#include "os/environment.h"

#include <windows.h>

#include <shellapi.h>

#include "os/windows/utf16.h"

namespace velto::os {

std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Without the wide arguments, the narrow ones are returned as they are.
    if (wide == nullptr) {
        for (int i = 1; i < argc; ++i)
            arguments.emplace_back(argv[i]);
        return arguments;
    }
    for (int i = 1; i < count; ++i)
        arguments.push_back(toUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::optional<std::string> getEnvironmentVariable(std::string_view name) {
    const std::wstring wideName = toUtf16(name);
    std::wstring value(256, L'\0');
    for (;;) {
        // A length of 0 can mean unset or empty, and only the last error tells them apart, so an
        // older error must not linger.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                                     static_cast<DWORD>(value.size()));
        if (length == 0) {
            // Unset, or set to the empty text.
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND)
                return std::nullopt;
            return std::string();
        }
        // On success the length leaves out the NUL, so it is below the buffer's size. A value of
        // 300 units first returns 301; the buffer grows to 301, and the next call returns 300. The
        // loop also covers a value that grows between two calls.
        if (length < value.size()) {
            value.resize(length);
            return toUtf8(value);
        }
        value.resize(length); // too small: `length` counts the terminating NUL
    }
}

std::vector<std::string> environmentEntries() {
    std::vector<std::string> entries;
    wchar_t* block = GetEnvironmentStringsW();
    if (block == nullptr)
        return entries;
    // The block is a run of NUL-terminated entries closed by an empty one.
    for (const wchar_t* entry = block; *entry != L'\0';) {
        const std::wstring_view text(entry);
        entries.push_back(toUtf8(text));
        // Steps over the entry and its NUL: from "A=1" the next entry is 4 units on.
        entry += text.size() + 1;
    }
    FreeEnvironmentStringsW(block);
    return entries;
}

} // namespace velto::os
