#pragma once

#include <string>
#include <vector>

#include "form_styles.h"
#include "tui/list.h"
#include "tui/screen.h"

namespace velto::tui {

struct Record {
    std::string name;
    std::string command;
};

// A framed list as the menu builds it: one entry per record with the record's position
// as shortcut, then, unless left out, three entries with letters as shortcuts. Every
// action appends the position of its entry to `picked`.
struct ShortcutList {
    List list;
    std::vector<std::size_t> picked;

    explicit ShortcutList(const std::vector<Record>& records, bool letteredEntries = true) {
        for (std::size_t j = 0; j < records.size(); ++j)
            addEntry(records[j].name, records[j].command, static_cast<char32_t>(j));
        if (letteredEntries)
            addLetteredEntries();
        list.setBorder(true);
        list.setTitle("Entries");
        list.setBorderColor(styles::purple);
        list.setFocus(true);
    }
    ShortcutList(const ShortcutList&) = delete; // the actions point at this list
    ShortcutList& operator=(const ShortcutList&) = delete;

    void addLetteredEntries() {
        addEntry("Alpha", "", U'a');
        addEntry("Delta", "", U'd');
        addEntry("Quebec", "", U'q');
    }
    void addEntry(std::string name, std::string secondary, char32_t shortcut) {
        const std::size_t position = list.itemCount();
        list.addItem(std::move(name), std::move(secondary), shortcut,
                     [this, position] { picked.push_back(position); });
    }
    Screen draw(int width, int height) {
        Screen screen(width, height);
        list.draw(screen, screen.bounds());
        return screen;
    }
    void press(const std::vector<Key>& keys) {
        for (const Key& key : keys)
            list.handleKey(key);
    }
};

} // namespace velto::tui
