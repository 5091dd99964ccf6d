#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace velto {

// Where a program was found, or the error text telling why it cannot run.
struct ProgramLookup {
    std::string path;      // the file to start, when found
    std::string errorText; // empty when found

    bool found() const { return errorText.empty(); }

    static ProgramLookup at(std::string path) { return {std::move(path), {}}; }
    static ProgramLookup failed(std::string errorText) { return {{}, std::move(errorText)}; }

    bool operator==(const ProgramLookup&) const = default;
};

inline constexpr std::string_view noCommandText = "exec: no command";

// `searchPathName` is how the system writes its search path variable: "$PATH", "%PATH%".
std::string notFoundText(std::string_view name, std::string_view searchPathName);
std::string relativeToCurrentDirectoryText(std::string_view name);
std::string fileDoesNotExistText(std::string_view name);

} // namespace velto
