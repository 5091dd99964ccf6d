#pragma once

#include <map>
#include <string>
#include <vector>

#include "menu/clipboard.h"

namespace velto::menu::testing {

// A clipboard that answers each way by its name as told (copied when not told) and
// records what it was given.
class FakeClipboard final : public Clipboard {
  public:
    ClipboardAttempt put(const ClipboardWay& way, std::string_view text) override {
        tried.push_back(way.name);
        texts.emplace_back(text);
        const auto told = answers.find(way.name);
        return told == answers.end() ? ClipboardAttempt{ClipboardAttempt::Kind::Exited, 0, {}}
                                     : told->second;
    }

    std::map<std::string, ClipboardAttempt> answers;
    std::vector<std::string> tried;
    std::vector<std::string> texts;
};

inline ClipboardWay toolWay(std::string name) {
    return ClipboardWay{name, {name}, std::chrono::milliseconds(2000)};
}

} // namespace velto::menu::testing
