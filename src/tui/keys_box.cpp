/*
 * Shows a framed list of keys over another widget. open_ is both the switch and the data: F1 fills
 * it by calling keysShown_, drawing reads it, and the next key empties it. The rows are fetched
 * once per opening, so they stay as they were until the box closes.
 */
#include "tui/keys_box.h"

#include <algorithm>

#include "text/utf8.h"

namespace velto::tui {
namespace {

constexpr char32_t helpFunctionKey = 1; // F1
constexpr int columnGap = 2;

} // namespace

bool KeysBox::handleKey(const Key& key) {
    if (open_) {
        open_.reset();
        return true;
    }
    // F1 with a modifier is an ordinary key and goes to the content.
    if (key.code == KeyCode::Function && key.ch == helpFunctionKey && key.mods == ModNone) {
        open_ = keysShown_();
        return true;
    }
    return content_.handleKey(key);
}

// The box is centred over the content, as large as its rows need and cut to
// the area; the keys in the shortcut colour, what they do in the text colour.
void KeysBox::draw(Screen& screen, Rect area) {
    // Drawn first, so that the box lands on top of it.
    content_.draw(screen, area);
    if (!open_)
        return;
    int keysWidth = 0;
    int effectWidth = 0;
    for (const KeyHelp& row : open_->rows) {
        keysWidth = std::max(keysWidth, text::textWidth(row.keys));
        effectWidth = std::max(effectWidth, text::textWidth(row.effect));
    }
    // The 4 is a border cell and a blank cell on each side: keys of 6 cells and effects of 20 make
    // 6 + 2 + 20 + 4 = 32.
    const int width = std::min(area.width, keysWidth + columnGap + effectWidth + 4);
    const int height = std::min(area.height, static_cast<int>(open_->rows.size()) + 2);
    const Rect place{area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width,
                     height};
    Box frame;
    frame.setBorder(true);
    frame.setTitle("Keys");
    frame.setBorderColor(open_->frameColor);
    frame.setFocus(true);
    frame.draw(screen, place);
    const Rect inner = place.inset(1);
    const Rect text{inner.x + 1, inner.y, inner.width - 2, inner.height};
    if (text.empty())
        return;
    // Rows below the bottom of a short area are left out; there is no scrolling.
    for (std::size_t i = 0; i < open_->rows.size() && static_cast<int>(i) < text.height; ++i) {
        const int y = text.y + static_cast<int>(i);
        const KeyHelp& row = open_->rows[i];
        screen.putText(text.x, y, row.keys,
                       Style{theme::secondaryText, theme::background, AttrNone}, text);
        // The widest keys set this column for every row, so the effects line up.
        screen.putText(text.x + keysWidth + columnGap, y, row.effect,
                       Style{theme::primaryText, theme::background, AttrNone}, text);
    }
}

} // namespace velto::tui
