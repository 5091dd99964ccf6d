#pragma once

// Comparing and showing what the store's operations return.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "store/command_store.h"

namespace velto::store {

inline void PrintTo(const StoreError& error, std::ostream* out) {
    *out << '"' << error.message << ' ' << error.errorText << '"';
}

// The records of a load that must succeed; a failure fails the test.
inline CommandList commandsOf(LoadedCommands loaded) {
    EXPECT_EQ(loaded.error, std::nullopt);
    return std::move(loaded.commands);
}

} // namespace velto::store
