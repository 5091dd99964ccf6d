#pragma once

#include <string>
#include <string_view>

namespace velto::testing_app {

// Whether `text` is one fatal line: "YYYY/MM/DD HH:MM:SS ", the message, a space, the
// error text and a line feed.
inline bool isFatalLineText(std::string_view text, std::string_view message,
                            std::string_view errorText) {
    constexpr std::string_view stamp = "0000/00/00 00:00:00 ";
    if (text.size() < stamp.size())
        return false;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const bool matches =
            stamp[i] == '0' ? text[i] >= '0' && text[i] <= '9' : text[i] == stamp[i];
        if (!matches)
            return false;
    }
    return text.substr(stamp.size()) == std::string(message) + ' ' + std::string(errorText) + '\n';
}

} // namespace velto::testing_app
