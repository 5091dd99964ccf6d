#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "store/command.h"
#include "tui/list.h"

namespace velto::menu {

// The shortcut of the entry for record `commandId`: the character whose code
// is the position itself (entry 49 is picked by typing "1", entry 97 by "a").
char32_t commandShortcut(std::size_t commandId);

// The shortcuts of the main menu's fixed entries. A key shown next to an entry picks
// that entry, so a command entry whose position is one of these has no shortcut.
inline constexpr std::u32string_view fixedEntryShortcuts = U"adq";

// The command entries of a menu, served straight from the records: the
// record's name over its command line, and `pick` with the record's position
// as the action. Nothing is copied, so a million records cost no more to show
// than ten. The records must outlive the list and keep their count. The
// entries whose shortcut would be one of `takenShortcuts` have none.
class CommandEntries final : public tui::ListSource {
  public:
    CommandEntries(const store::CommandList& commands,
                   std::function<void(std::size_t commandId)> pick,
                   std::u32string_view takenShortcuts = {})
        : commands_(commands), pick_(std::move(pick)), takenShortcuts_(takenShortcuts) {}

    std::size_t count() const override { return commands_.size(); }
    std::string_view mainText(std::size_t index) const override { return commands_[index].Name; }
    std::string_view secondaryText(std::size_t index) const override {
        return commands_[index].Command;
    }
    // A record's texts are found in one pass over it.
    tui::ListTexts texts(std::size_t index) const override {
        const store::CommandView record = commands_[index];
        return {record.Name, record.Command};
    }
    char32_t shortcut(std::size_t index) const override {
        const char32_t shortcut = commandShortcut(index);
        return takenShortcuts_.find(shortcut) == std::u32string_view::npos ? shortcut : 0;
    }
    void run(std::size_t index) override { pick_(index); }

  private:
    const store::CommandList& commands_;
    std::function<void(std::size_t)> pick_;
    std::u32string_view takenShortcuts_;
};

} // namespace velto::menu
