/*
 * Words the lookup failures, all in the form "exec: ", the quoted name, ": " and the reason.
 */
#include "launch/program_lookup.h"

#include "launch/quoted_name.h"

namespace velto {
namespace {

std::string execErrorText(std::string_view name, std::string_view reason) {
    std::string text = "exec: " + quotedName(name) + ": ";
    // Appended in a step of its own because a string_view does not join to a std::string with "+"
    // as a std::string does.
    text += reason;
    return text;
}

} // namespace

std::string notFoundText(std::string_view name, std::string_view searchPathName) {
    return execErrorText(name, "executable file not found in " + std::string(searchPathName));
}

std::string relativeToCurrentDirectoryText(std::string_view name) {
    return execErrorText(name, "cannot run executable found relative to current directory");
}

std::string fileDoesNotExistText(std::string_view name) {
    return execErrorText(name, "file does not exist");
}

} // namespace velto
