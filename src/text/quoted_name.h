#pragma once

#include <string>
#include <string_view>

namespace velto::text {

// A program name as error texts show it: in double quotes, with backslash and
// double quote escaped by a backslash and every character that cannot be
// printed (controls, invisible format characters, bytes that are not UTF-8)
// written as a backslash escape.
std::string quotedName(std::string_view name);

} // namespace velto::text
