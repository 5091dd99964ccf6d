#pragma once

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace velto::os {

// Runs `work(part)` for every part in [0, parts): part 0 here, the others on threads of
// their own. Where no thread can be had, the parts left run here, one after another.
// Returns when every part is done.
template <typename Work> void runInParts(std::size_t parts, const Work& work) {
    std::vector<std::thread> helpers;
    std::size_t part = 1;
    try {
        for (; part < parts; ++part)
            helpers.emplace_back(work, part);
    } catch (const std::system_error&) {
        // The threads that did start are joined below; their parts are theirs.
    }
    work(std::size_t{0});
    for (; part < parts; ++part)
        work(part);
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace velto::os
