#pragma once

#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace velto::os {

// Runs `work(part)` for every part in [0, parts): part 0 here, the others on threads of
// their own. Where no thread can be had, the parts left run here, one after another.
// Returns when every part is done; an exception that left a part is thrown here then,
// as if the parts had run here (one of them, should several parts fail).
template <typename Work> void runInParts(std::size_t parts, const Work& work) {
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto runPart = [&](std::size_t part) {
        try {
            work(part);
        } catch (...) {
            const std::lock_guard hold(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    std::size_t part = 1;
    try {
        helpers.reserve(parts > 1 ? parts - 1 : 0);
        for (; part < parts; ++part)
            helpers.emplace_back(runPart, part);
    } catch (const std::system_error&) {
        // The threads that did start are joined below; their parts are theirs.
    } catch (const std::bad_alloc&) {
        // No room for another thread: the same.
    }
    runPart(0);
    for (; part < parts; ++part)
        runPart(part);
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace velto::os
