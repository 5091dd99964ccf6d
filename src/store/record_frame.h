#pragma once

#include <cstddef>
#include <string_view>

// A record as the writer puts it: `{"name":"…","command":"…","type":"…"}`, its three
// texts between these four pieces. The encoder writes them, the decoder's fast path
// looks for them, and the command list's compact entries find the texts between them.
namespace velto::store::record_frame {

inline constexpr std::string_view beforeName = R"({"name":")";
inline constexpr std::string_view afterName = R"(","command":")";
inline constexpr std::string_view afterCommand = R"(","type":")";
inline constexpr std::string_view afterType = R"("})";

// The size of a record whose three texts are empty.
inline constexpr std::size_t bytes =
    beforeName.size() + afterName.size() + afterCommand.size() + afterType.size();

// Each key as the frame holds it, quoted and followed directly by its colon, and the key
// itself, in the order of the texts: `"name":` and `name`, and so on.
inline constexpr std::string_view writtenKeys[] = {
    beforeName.substr(1, beforeName.size() - 2),
    afterName.substr(2, afterName.size() - 3),
    afterCommand.substr(2, afterCommand.size() - 3),
};
inline constexpr std::string_view keys[] = {
    writtenKeys[0].substr(1, writtenKeys[0].size() - 3),
    writtenKeys[1].substr(1, writtenKeys[1].size() - 3),
    writtenKeys[2].substr(1, writtenKeys[2].size() - 3),
};

} // namespace velto::store::record_frame
