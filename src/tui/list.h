#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/box.h"
#include "tui/list_filter.h"
#include "tui/list_source.h"

namespace velto::tui {

// What one entry shows; the texts are valid until the entries change.
struct ListItemView {
    std::string_view mainText;
    std::string_view secondaryText;
    char32_t shortcut = 0;
    std::string_view origin; // where it comes from, at the right end of the second row
};

// A selectable list in a bordered box. Every entry takes two rows, its main
// text over its secondary text, with an optional shortcut column on the left.
// Drawing and every key cost the same however many entries the list holds:
// only the visible rows are drawn and nothing walks the whole list.
// Texts are shown literally; control characters take no cell and never reach
// the screen.
//
// Ctrl+F or F3 opens a filter line in the bottom border: typed characters
// then narrow the entries shown to those that match (see ListFilter), best
// first, with the matched characters of the main texts in the shortcut
// colour; Escape closes it and shows every entry again.
class List : public Box {
  public:
    List(); // out of line: the store of single entries is defined in list.cpp
    ~List() override;

    // Appends an entry that the list keeps itself. A shortcut of 0 means none;
    // the action may be empty. The current entry stays where it is.
    void addItem(std::string mainText, std::string secondaryText, char32_t shortcut,
                 std::function<void()> action);
    // Appends source.count() entries served by `source`, without copying them.
    // The current entry stays where it is.
    void addItems(ListSource& source);

    std::size_t itemCount() const { return itemCount_; }
    ListItemView item(std::size_t index) const;
    std::size_t currentItem() const { return current_; }
    void setCurrentItem(std::size_t index);
    // The current entry when it is shown: none while the filter matches nothing.
    std::optional<std::size_t> shownCurrentItem() const;

    bool filterOpen() const { return filter_ != nullptr; }
    // The entries shown, in their order: all of them, or the filter's matches.
    std::size_t shownCount() const;
    std::size_t shownItem(std::size_t rank) const;

    void draw(Screen& screen, Rect area) override;
    bool handleKey(const Key& key) override;

  private:
    class OwnedItems;

    struct Located {
        ListSource& source;
        std::size_t index; // within the source
    };

    void indexShortcut(char32_t shortcut, std::size_t position);
    Located locate(std::size_t position) const;
    void drawItem(Screen& screen, Rect inner, int textColumn, std::size_t index, int row);
    void drawMatches(Screen& screen, Rect textArea, std::string_view mainText, bool current);
    void drawFilterLine(Screen& screen, Rect area);
    bool moveAmongShown(const Key& key);
    bool handleFilterKey(const Key& key);
    void openFilter();
    void closeFilter();
    // Moves among the entries shown; `shownCurrent` is the current one's rank.
    std::size_t shownCurrent() const { return filter_ ? filterCurrent_ : current_; }
    void makeShownCurrent(std::size_t rank);
    void moveBy(std::ptrdiff_t step);   // wraps around at either end
    void moveTo(std::ptrdiff_t target); // stops at either end
    void pick(std::size_t index);
    bool pickByShortcut(char32_t ch);
    void keepCurrentVisible();

    // Entries added one by one; a run of them between source blocks shares
    // one store, so a block pointer stays valid while the list lives.
    std::vector<std::unique_ptr<OwnedItems>> ownedItems_;
    std::vector<ListBlock> segments_; // in list order, none empty
    std::size_t itemCount_ = 0;
    // For each code point, 1 + the position of the first entry with that
    // shortcut (0: none), so a typed character finds its entry at once.
    std::vector<std::uint32_t> firstWithShortcut_;
    bool anyShortcut_ = false;
    std::size_t current_ = 0;
    std::unique_ptr<ListFilter> filter_; // while the filter line is open
    std::size_t filterCurrent_ = 0;      // rank of the current entry among those shown
    std::size_t firstVisible_ = 0;       // rank of the first entry drawn
    int scrollColumns_ = 0;              // horizontal offset of every text
    int innerRows_ = 0;                  // rows of the inner area in the last drawing
    bool textWasCut_ = false;            // some text was cut at the right edge in the last drawing
};

} // namespace velto::tui
