#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tui/box.h"

namespace velto::tui {

// One entry of a selectable list. A shortcut of 0 means none; the action may
// be empty.
struct ListItem {
    std::string mainText;
    std::string secondaryText;
    char32_t shortcut = 0;
    std::function<void()> action;
};

// A selectable list in a bordered box. Every entry takes two rows, its main
// text over its secondary text, with an optional shortcut column on the left.
// Drawing and every key cost the same however many entries the list holds:
// only the visible rows are drawn and nothing walks the whole list.
// Texts are shown literally; control characters take no cell and never reach
// the screen.
class List : public Box {
  public:
    // Appends an entry; the current entry stays where it is.
    void addItem(std::string mainText, std::string secondaryText, char32_t shortcut,
                 std::function<void()> action);

    // Room for `count` entries, for a caller that knows how many will come.
    void reserve(std::size_t count) { items_.reserve(count); }

    std::size_t itemCount() const { return items_.size(); }
    const ListItem& item(std::size_t index) const { return items_[index]; }
    std::size_t currentItem() const { return current_; }
    void setCurrentItem(std::size_t index);

    void draw(Screen& screen, Rect area) override;
    bool handleKey(const Key& key) override;

  private:
    void drawItem(Screen& screen, Rect inner, int textColumn, std::size_t index, int row);
    void moveBy(std::ptrdiff_t step);   // wraps around at either end
    void moveTo(std::ptrdiff_t target); // stops at either end
    void pick(std::size_t index);
    bool pickByShortcut(char32_t ch);
    void keepCurrentVisible();

    std::vector<ListItem> items_;
    // For each code point, 1 + the position of the first entry with that
    // shortcut (0: none), so a typed character finds its entry at once.
    std::vector<std::uint32_t> firstWithShortcut_;
    bool anyShortcut_ = false;
    std::size_t current_ = 0;
    std::size_t firstVisible_ = 0;
    int scrollColumns_ = 0;   // horizontal offset of every text
    int innerRows_ = 0;       // rows of the inner area in the last drawing
    bool textWasCut_ = false; // some text was cut at the right edge in the last drawing
};

} // namespace velto::tui
