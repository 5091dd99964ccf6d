/*
 * Builds a form, moves its focus and draws it. Items and buttons live in two vectors but share one
 * index, items first: with 3 items, index 3 is the first button. The focus is held as a pointer,
 * so it stays on its element when an item added later shifts the buttons' indexes. Keys go to the
 * focused element first and move the focus only when it declines them; drawing scrolls to that
 * element.
 */
#include "tui/form.h"

#include <algorithm>
#include <utility>

#include "text/char_width.h"
#include "text/utf8.h"

namespace velto::tui {

InputField& Form::addInputField(std::string label, int fieldWidth,
                                InputField::ChangedFunc changed) {
    auto field = std::make_unique<InputField>(std::move(label), fieldWidth);
    field->setChangedFunc(std::move(changed));
    InputField& added = *field;
    items_.push_back(std::move(field));
    return added;
}

DropDown& Form::addDropDown(std::string label, std::vector<std::string> options, int initialOption,
                            DropDown::ChangedFunc changed) {
    auto dropDown = std::make_unique<DropDown>(std::move(label), std::move(options));
    dropDown->setChangedFunc(std::move(changed));
    // The function must be set by now, or it would miss the initial choice. It runs before the
    // drop-down joins items_, so itemCount() does not include it yet.
    dropDown->setCurrentOption(initialOption);
    DropDown& added = *dropDown;
    items_.push_back(std::move(dropDown));
    return added;
}

FormItem& Form::addItem(std::unique_ptr<FormItem> item) {
    items_.push_back(std::move(item));
    return *items_.back();
}

void Form::setFooter(std::string text, Style style) {
    footer_ = std::move(text);
    footerStyle_ = style;
}

Button& Form::addButton(std::string label, std::function<void()> action) {
    buttons_.push_back(std::make_unique<Button>(std::move(label), std::move(action)));
    return *buttons_.back();
}

FormElement& Form::element(std::size_t index) {
    if (index < items_.size())
        return *items_[index];
    return *buttons_[index - items_.size()];
}

std::size_t Form::indexOf(const FormElement& wanted) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == &wanted)
            return i;
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].get() == &wanted)
            return items_.size() + i;
    }
    // An element that is not the form's is taken for the first one.
    return 0;
}

// Items take every other row; the buttons share the row after the last blank.
int Form::rowOf(const FormElement& wanted) const {
    // With 3 items the last one is on row 4, and any button, its index capped at 3, on row 6.
    return 2 * static_cast<int>(std::min(indexOf(wanted), items_.size()));
}

void Form::setFocus(bool focused) {
    focused_ = focused;
    // Losing the focus leaves current_ set. A form without elements keeps it null, and handleKey()
    // then declines the key.
    if (focused && current_ == nullptr && elementCount() > 0)
        current_ = &element(0);
    if (current_ != nullptr)
        current_->setFocus(focused);
}

void Form::focusElement(std::size_t index) {
    // The old element lets go first: in a form with a single element both are the same, and the
    // reverse order would leave it without the focus.
    if (current_ != nullptr)
        current_->setFocus(false);
    current_ = &element(index);
    current_->setFocus(true);
}

bool Form::handleKey(const Key& key) {
    if (current_ == nullptr)
        return false;
    if (current_->handleKey(key))
        return true;
    const std::size_t count = elementCount();
    const std::size_t index = indexOf(*current_);
    switch (key.code) {
    case KeyCode::Tab:
    case KeyCode::Enter: // only an input field leaves Enter to the form
        focusElement((index + 1) % count);
        return true;
    case KeyCode::BackTab:
        // Adding count first keeps the unsigned value from wrapping below zero: from index 0 of 5
        // it gives 4.
        focusElement((index + count - 1) % count);
        return true;
    case KeyCode::Escape:
        focusElement(0);
        return true;
    default:
        return false;
    }
}

void Form::draw(Screen& screen, Rect area) {
    const Rect content = drawBox(screen, area).inset(1);
    if (content.empty())
        return;

    int labelWidth = 0;
    // Items scrolled out of view count too, so the fields keep their column while the form
    // scrolls.
    for (const auto& item : items_)
        labelWidth = std::max(labelWidth, text::textWidth(item->label()) + 1);
    // Rows move up as far as needed to show the focused element.
    const int focusedRow = current_ != nullptr ? rowOf(*current_) : 0;
    // With a content height of 5, a focused row 6 gives a shift of 2 and lands on the last content
    // row; rows 0 to 4 need no shift.
    const int shift = std::max(0, focusedRow - (content.height - 1));
    const auto screenRow = [&](int row) { return content.y + row - shift; };
    const auto rowShown = [&](int y) { return y >= content.y && y < content.bottom(); };

    // Open option lists go on top of everything, so they are drawn last.
    std::vector<std::pair<FormElement*, Rect>> drawn;
    const Style labelStyle{theme::secondaryText, backgroundColor(), AttrNone};
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int y = screenRow(2 * static_cast<int>(i));
        if (!rowShown(y))
            continue;
        FormItem& item = *items_[i];
        screen.putText(content.x, y, item.label(), labelStyle, content);
        const Rect place{content.x + labelWidth, y, item.width(), 1};
        item.drawClipped(screen, place, content);
        drawn.emplace_back(&item, place);
    }
    const int buttonY = screenRow(2 * static_cast<int>(items_.size()));
    if (rowShown(buttonY)) {
        int x = content.x;
        for (const auto& button : buttons_) {
            if (x >= content.right())
                break;
            const Rect place{x, buttonY, button->width(), 1};
            button->drawClipped(screen, place, content);
            drawn.emplace_back(button.get(), place);
            x += button->width() + 1;
        }
    }
    // The footer shows only while nothing is scrolled: a shift puts the focused row last, and the
    // button row is never above that one.
    drawFooter(screen, content, buttonY + 2);
    for (const auto& [element, place] : drawn)
        element->drawOverlay(screen, place);
}

void Form::drawFooter(Screen& screen, Rect content, int firstY) {
    std::size_t start = 0;
    for (int y = firstY; start < footer_.size() && y < content.bottom(); ++y) {
        // As many characters as fit on the row; at least one, so the text goes on.
        std::size_t end = start;
        int cells = 0;
        while (end < footer_.size()) {
            std::size_t next = end;
            const int width = text::charWidth(text::decodeUtf8(footer_, next));
            // In 5 cells "abcdefg" becomes "abcde" and "fg". A character of width 0 still joins a
            // full row, and one wider than the whole row is taken alone, so the outer loop ends.
            if (cells + width > content.width && end > start)
                break;
            cells += width;
            end = next;
        }
        if (y >= content.y)
            screen.putText(content.x, y, std::string_view(footer_).substr(start, end - start),
                           footerStyle_, content);
        start = end;
    }
}

} // namespace velto::tui
