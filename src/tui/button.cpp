/*
 * Draws the button into whatever part of its area is visible and turns Enter into a call of its
 * action.
 */
#include "tui/button.h"

#include "text/utf8.h"

namespace velto::tui {

Button::Button(std::string label, std::function<void()> action)
    : label_(std::move(label)), width_(text::textWidth(label_) + 4), action_(std::move(action)) {}

void Button::drawClipped(Screen& screen, Rect area, Rect clip) {
    const Style style = focused_ ? focusedElementStyle : elementStyle;
    const Rect visible = area.intersect(clip);
    screen.fill(visible, style);
    // The centre is taken from the full area, not the visible part, so a partly clipped label
    // keeps its place.
    screen.putText(area.x + (area.width - text::textWidth(label_)) / 2, area.y, label_, style,
                   visible);
}

bool Button::handleKey(const Key& key) {
    if (key.code != KeyCode::Enter)
        return false;
    if (action_)
        action_(); // may add buttons to the form or switch pages; this button stays
    return true;
}

} // namespace velto::tui
