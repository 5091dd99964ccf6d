#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velto {

// The extensions a Windows program name is tried with, from the value of
// PATHEXT (empty when unset): lower-cased, split at ";", each with a leading
// ".". Empty pieces are skipped; without any piece the list is
// ".com", ".exe", ".bat", ".cmd".
std::vector<std::string> parsePathExt(std::string_view value);

} // namespace velto
