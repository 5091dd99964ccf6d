/*
 * Checks that runInParts calls its work once for each part index, and that an exception comes out
 * only after the other parts are done. The counters are atomic because parts may run on different
 * threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "os/parallel.h"

namespace velto::os {
namespace {

TEST(RunInParts, EveryPartRunsOnce) {
    for (const std::size_t parts : {std::size_t{1}, std::size_t{2}, std::size_t{8}}) {
        std::vector<std::atomic<int>> runs(parts);
        runInParts(parts, [&](std::size_t part) { ++runs[part]; });
        for (std::size_t part = 0; part < parts; ++part)
            EXPECT_EQ(runs[part], 1) << parts << " parts, part " << part;
    }
}

// A part's exception reaches the caller once every part is over, whichever thread it
// ran on.
TEST(RunInParts, AnExceptionOfAPartIsThrownToTheCallerAfterEveryPartRan) {
    constexpr std::size_t parts = 4;
    // The failing part is first the lowest index, then the highest. In both rounds the three
    // others must have counted themselves by the time the exception is caught.
    for (const std::size_t failing : {std::size_t{0}, std::size_t{3}}) {
        std::atomic<int> finished{0};
        const auto work = [&](std::size_t part) {
            if (part == failing)
                throw std::length_error("part " + std::to_string(part));
            ++finished;
        };
        try {
            runInParts(parts, work);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::length_error& error) {
            EXPECT_EQ(error.what(), "part " + std::to_string(failing));
            EXPECT_EQ(finished, 3);
        }
    }
}

} // namespace
} // namespace velto::os
