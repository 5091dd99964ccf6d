#pragma once

// The loop both systems read a whole file with, apart from the call that reads.

#include <cstddef>
#include <exception>
#include <string>

namespace velto::store {

enum class ReadEnd { Complete, Failed, OutOfMemory };

// Fills `content` with what `readSome(buffer, room)` gives until it returns 0 (the end)
// or less (a failure, whose code it keeps itself). `expected` is the size the file is
// thought to have. More than memory holds is OutOfMemory, with `content` emptied.
template <class ReadSome>
ReadEnd readToEnd(std::string& content, std::size_t expected, ReadSome readSome) {
    try {
        // One byte more than expected, so that a single read also sees the end.
        content.resize(expected + 1 > 4096 ? expected + 1 : 4096);
        std::size_t used = 0;
        for (;;) {
            if (used == content.size())
                content.resize(content.size() * 2);
            const long long got = readSome(content.data() + used, content.size() - used);
            if (got < 0)
                return ReadEnd::Failed;
            if (got == 0)
                break;
            used += static_cast<std::size_t>(got);
        }
        content.resize(used);
        return ReadEnd::Complete;
    } catch (const std::exception&) { // bad_alloc or length_error
        std::string().swap(content);
        return ReadEnd::OutOfMemory;
    }
}

} // namespace velto::store
