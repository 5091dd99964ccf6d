#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>

namespace velto::testing_store {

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

// The whole of standard error of a fatal end: what was written before, then the line.
MATCHER_P3(FatalLineAfter, before, message, errorText,
           "is \"" + std::string(before) + "\" and then the fatal line \"<date> <time> " +
               std::string(message) + " " + std::string(errorText) + "\"") {
    const std::string_view text(arg);
    const std::string_view written(before);
    return text.substr(0, written.size()) == written &&
           isFatalLineText(text.substr(written.size()), message, errorText);
}

inline auto FatalLine(const std::string& message, const std::string& errorText) {
    return FatalLineAfter(std::string(), message, errorText);
}

} // namespace velto::testing_store
