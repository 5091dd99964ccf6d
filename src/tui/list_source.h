#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

namespace velto::tui {

// An entry's two texts.
struct ListTexts {
    std::string_view main;
    std::string_view secondary;
};

// A block of list entries whose texts live elsewhere, served on demand by
// position within the block. The list reads count() once, when the block is
// appended; the texts are read whenever the entries are drawn, so the source
// must keep at least that many entries and outlive the list.
//
// The list calls a source from the thread that handles its keys and draws it,
// never from another, so a source need not be thread-safe. A text returned is
// a view the list may keep: its bytes must stay valid and unchanged until
// entries are added to the list (the filter keeps the views of every entry
// while it is open, and reads them again after entries came).
class ListSource {
  public:
    virtual ~ListSource() = default;
    virtual std::size_t count() const = 0;
    virtual std::string_view mainText(std::size_t index) const = 0;
    virtual std::string_view secondaryText(std::size_t index) const = 0;
    // Both texts at once, for a source that finds them together more cheaply.
    virtual ListTexts texts(std::size_t index) const {
        return {mainText(index), secondaryText(index)};
    }
    // 0 means no shortcut.
    virtual char32_t shortcut(std::size_t index) const = 0;
    // Where the entry comes from, shown at the right end of its second row; most
    // entries tell nothing.
    virtual std::string_view originText(std::size_t) const { return {}; }
    // The entry's action, run when it is picked.
    virtual void run(std::size_t index) = 0;
};

// A run of consecutive list entries served by one source.
struct ListBlock {
    std::size_t first; // list position of the source's entry 0
    ListSource* source;
};

// The block of `blocks` (in list order, the first at position 0) that holds `position`.
inline const ListBlock& blockAt(const std::vector<ListBlock>& blocks, std::size_t position) {
    const auto after = std::upper_bound(
        blocks.begin(), blocks.end(), position,
        [](std::size_t wanted, const ListBlock& block) { return wanted < block.first; });
    return *std::prev(after);
}

} // namespace velto::tui
