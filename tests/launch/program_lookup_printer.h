#pragma once

#include <ostream>

#include "launch/program_lookup.h"

namespace velto::launch {

// Readable test failure messages for lookup results.
inline void PrintTo(const ProgramLookup& lookup, std::ostream* os) {
    *os << (lookup.found() ? "found " + lookup.path : "failed " + lookup.errorText);
}

} // namespace velto::launch
