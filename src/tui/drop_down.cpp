/*
 * Runs a select field that is either closed or open, with open_ deciding which key handler
 * applies. open() resets the highlight and the search, handleOpenKey moves the highlight by arrows
 * or typed prefix, and pick() hands it to setCurrentOption, which stores it and then runs the
 * callback. Moving the highlight leaves current_ untouched, so Escape or losing focus abandons the
 * choice.
 */
#include "tui/drop_down.h"

#include <algorithm>

#include "text/letter_case.h"
#include "text/utf8.h"
#include "tui/line_editor.h"
#include "tui/theme.h"

namespace velto::tui {
namespace {

constexpr Style optionStyle{theme::background, theme::moreContrastBackground, AttrNone};
constexpr Style highlightStyle{theme::background, theme::primaryText, AttrHighlight};

} // namespace

DropDown::DropDown(std::string label, std::vector<std::string> options)
    : FormItem(std::move(label)), options_(std::move(options)) {
    for (const std::string& option : options_)
        width_ = std::max(width_, text::textWidth(option));
}

void DropDown::setCurrentOption(int index) {
    if (index < 0 || index >= static_cast<int>(options_.size()))
        return;
    // Stored before the callback runs, so a callback that asks currentOption() gets the new index.
    current_ = index;
    if (changed_)
        changed_(options_[static_cast<std::size_t>(index)], index);
}

void DropDown::setFocus(bool focused) {
    FormItem::setFocus(focused);
    if (!focused)
        open_ = false;
}

bool DropDown::handleKey(const Key& key) {
    // Keeps the list from opening without options, where the wrap-around in handleOpenKey would
    // divide by zero.
    if (options_.empty())
        return false;
    if (open_)
        return handleOpenKey(key);
    const bool opens =
        key.code == KeyCode::Enter || key.code == KeyCode::Down || (key.isText() && key.ch == U' ');
    if (opens) {
        open();
        return true;
    }
    if (key.isText() && isInsertable(key.ch)) {
        // open() clears the search text, so it has to come before the first character is added.
        open();
        search(key.ch);
        return true;
    }
    return false;
}

// The open list takes every key, so nothing behind it moves.
bool DropDown::handleOpenKey(const Key& key) {
    const int count = static_cast<int>(options_.size());
    switch (key.code) {
    case KeyCode::Up:
        // Adding count - 1 instead of subtracting 1 avoids a negative remainder: with 5 options, 0
        // becomes 4.
        highlighted_ = (highlighted_ + count - 1) % count;
        search_.clear();
        break;
    case KeyCode::Down:
        highlighted_ = (highlighted_ + 1) % count;
        search_.clear();
        break;
    case KeyCode::Home:
        highlighted_ = 0;
        search_.clear();
        break;
    case KeyCode::End:
        highlighted_ = count - 1;
        search_.clear();
        break;
    case KeyCode::Enter:
        pick();
        break;
    case KeyCode::Escape:
        open_ = false;
        break;
    case KeyCode::Backspace:
        if (!search_.empty()) {
            // Cuts at the start of the last UTF-8 character, so one of several bytes goes whole.
            search_.erase(text::previousUtf8Start(search_, search_.size()));
            highlightFirstMatch();
        }
        break;
    case KeyCode::Char:
        // A space picks and so never enters the search text.
        if (key.isText() && key.ch == U' ')
            pick();
        else if (key.isText() && isInsertable(key.ch))
            search(key.ch);
        break;
    default:
        break;
    }
    return true;
}

void DropDown::open() {
    open_ = true;
    highlighted_ = std::max(current_, 0);
    search_.clear();
}

void DropDown::pick() {
    // Closed first, so the changed callback already sees isOpen() false.
    open_ = false;
    setCurrentOption(highlighted_);
}

void DropDown::search(char32_t ch) {
    text::appendUtf8(search_, text::lowerCase(ch));
    highlightFirstMatch();
}

void DropDown::highlightFirstMatch() {
    if (search_.empty())
        return;
    const auto match = std::find_if(options_.begin(), options_.end(), [&](const std::string& o) {
        return text::lowerCase(o).starts_with(search_);
    });
    // With no match the highlight stays, but the typed text is kept, so Backspace can return to a
    // prefix that matches.
    if (match != options_.end())
        highlighted_ = static_cast<int>(match - options_.begin());
}

void DropDown::drawClipped(Screen& screen, Rect area, Rect clip) {
    const Rect visible = area.intersect(clip);
    const Style style = focused_ ? focusedElementStyle : elementStyle;
    screen.fill(visible, style);
    if (current_ >= 0)
        screen.putText(area.x, area.y, options_[static_cast<std::size_t>(current_)], style,
                       visible);
}

void DropDown::drawOverlay(Screen& screen, Rect area) {
    if (!open_)
        return;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        // The first option lies one row below the field.
        const Rect row{area.x, area.y + 1 + static_cast<int>(i), width_, 1};
        const Style style = static_cast<int>(i) == highlighted_ ? highlightStyle : optionStyle;
        screen.fill(row, style);
        screen.putText(row.x, row.y, options_[i], style, row);
    }
}

} // namespace velto::tui
