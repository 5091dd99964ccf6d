#include "tui/list.h"

#include <algorithm>
#include <iterator>

#include "text/characters.h"
#include "text/utf8.h"

namespace velto::tui {
namespace {

constexpr int shortcutColumns = 4;     // "(x)" and a blank before the texts
constexpr int shortcutCloseColumn = 2; // zero-based column of ")"
constexpr int scrollStep = 2;
constexpr int rowsPerItem = 2;
constexpr char32_t filterFunctionKey = 3; // F3

// "(x)" for a shortcut; a value that is no character (a surrogate or beyond
// Unicode, reachable only through very long lists) shows as U+FFFD, so no
// invalid text reaches the terminal.
std::string shortcutLabel(char32_t shortcut) {
    std::string label = "(";
    text::appendUtf8(label, text::isScalarValue(shortcut) ? shortcut : text::replacementCharacter);
    label += ')';
    return label;
}

} // namespace

// The entries added one by one, kept in the list itself.
class List::OwnedItems final : public ListSource {
  public:
    void add(std::string mainText, std::string secondaryText, char32_t shortcut,
             std::function<void()> action) {
        items_.push_back(
            Item{std::move(mainText), std::move(secondaryText), shortcut, std::move(action)});
    }

    std::size_t count() const override { return items_.size(); }
    std::string_view mainText(std::size_t index) const override { return items_[index].mainText; }
    std::string_view secondaryText(std::size_t index) const override {
        return items_[index].secondaryText;
    }
    char32_t shortcut(std::size_t index) const override { return items_[index].shortcut; }
    void run(std::size_t index) override {
        // A copy, so an action that changes this list cannot pull the running
        // callable away under itself.
        const std::function<void()> action = items_[index].action;
        if (action)
            action();
    }

  private:
    struct Item {
        std::string mainText;
        std::string secondaryText;
        char32_t shortcut;
        std::function<void()> action;
    };
    std::vector<Item> items_;
};

List::List() = default;
List::~List() = default;

void List::addItem(std::string mainText, std::string secondaryText, char32_t shortcut,
                   std::function<void()> action) {
    // Follows on in the last store when nothing was appended after it.
    if (ownedItems_.empty() || segments_.back().source != ownedItems_.back().get()) {
        ownedItems_.push_back(std::make_unique<OwnedItems>());
        segments_.push_back(ListBlock{itemCount_, ownedItems_.back().get()});
    }
    ownedItems_.back()->add(std::move(mainText), std::move(secondaryText), shortcut,
                            std::move(action));
    indexShortcut(shortcut, itemCount_);
    ++itemCount_;
}

void List::addItems(ListSource& source) {
    const std::size_t count = source.count();
    if (count == 0)
        return;
    segments_.push_back(ListBlock{itemCount_, &source});
    for (std::size_t index = 0; index < count; ++index)
        indexShortcut(source.shortcut(index), itemCount_ + index);
    itemCount_ += count;
}

void List::indexShortcut(char32_t shortcut, std::size_t position) {
    if (shortcut == 0)
        return;
    anyShortcut_ = true;
    if (shortcut > text::lastCodePoint)
        return;
    if (firstWithShortcut_.size() <= shortcut) {
        // Doubling, so rising shortcuts (the command entries) grow it rarely.
        const std::size_t wanted =
            std::max<std::size_t>(shortcut + std::size_t{1}, 2 * firstWithShortcut_.size());
        firstWithShortcut_.resize(std::min<std::size_t>(wanted, text::lastCodePoint + 1), 0);
    }
    if (firstWithShortcut_[shortcut] == 0)
        firstWithShortcut_[shortcut] = static_cast<std::uint32_t>(position + 1);
}

List::Located List::locate(std::size_t position) const {
    const ListBlock& block = blockAt(segments_, position);
    return Located{*block.source, position - block.first};
}

ListItemView List::item(std::size_t index) const {
    const Located at = locate(index);
    return ListItemView{at.source.mainText(at.index), at.source.secondaryText(at.index),
                        at.source.shortcut(at.index)};
}

void List::setCurrentItem(std::size_t index) {
    if (index < itemCount_)
        current_ = index;
}

std::optional<std::size_t> List::shownCurrentItem() const {
    if (shownCount() == 0)
        return std::nullopt;
    return current_;
}

std::size_t List::shownCount() const {
    return filter_ ? filter_->shownCount(itemCount_) : itemCount_;
}

std::size_t List::shownItem(std::size_t rank) const {
    return filter_ ? filter_->shownItem(rank) : rank;
}

void List::draw(Screen& screen, Rect area) {
    Rect inner = drawBox(screen, area);
    if (filter_) {
        drawFilterLine(screen, area);
        if (!border()) // the filter line takes the last row
            inner.height = std::max(inner.height - 1, 0);
    }
    innerRows_ = inner.height;
    textWasCut_ = false;
    if (inner.empty() || itemCount_ == 0)
        return;
    keepCurrentVisible();
    const int textColumn = anyShortcut_ ? shortcutColumns : 0;
    const std::size_t shown = shownCount();
    std::size_t rank = firstVisible_;
    for (int row = 0; row < inner.height && rank < shown; row += rowsPerItem, ++rank)
        drawItem(screen, inner, textColumn, shownItem(rank), row);
}

void List::drawItem(Screen& screen, Rect inner, int textColumn, std::size_t index, int row) {
    const ListItemView entry = item(index);
    const Color background = backgroundColor();
    const int y = inner.y + row;

    if (entry.shortcut != 0) {
        const std::string label = shortcutLabel(entry.shortcut);
        const int start = shortcutCloseColumn + 1 - text::textWidth(label);
        const Rect column{inner.x, y, std::min(shortcutCloseColumn + 1, inner.width), 1};
        screen.putText(inner.x + std::max(start, 0), y, label,
                       Style{theme::secondaryText, background, AttrNone}, column,
                       std::max(-start, 0));
    }

    const Rect textArea{inner.x + textColumn, y, inner.width - textColumn, 1};
    if (textArea.width <= 0)
        return;
    // Only the drawn cells of the main text carry the highlight.
    const bool current = index == current_ && shownCurrentItem().has_value();
    const Style mainStyle = current ? Style{background, theme::primaryText, AttrHighlight}
                                    : Style{theme::primaryText, background, AttrNone};
    textWasCut_ |=
        screen.putText(textArea.x, y, entry.mainText, mainStyle, textArea, scrollColumns_);
    if (filter_)
        drawMatches(screen, textArea, entry.mainText, current);
    if (row + 1 >= inner.height)
        return;
    const Rect secondaryArea{textArea.x, y + 1, textArea.width, 1};
    textWasCut_ |= screen.putText(secondaryArea.x, secondaryArea.y, entry.secondaryText,
                                  Style{theme::tertiaryText, background, AttrNone}, secondaryArea,
                                  scrollColumns_);
}

// Matched characters in the shortcut colour; on the highlight, the shortcut
// colour is their background, as yellow on white could not be read.
void List::drawMatches(Screen& screen, Rect textArea, std::string_view mainText, bool current) {
    const Style matchStyle = current ? Style{backgroundColor(), theme::secondaryText, AttrHighlight}
                                     : Style{theme::secondaryText, backgroundColor(), AttrNone};
    int column = 0;
    std::size_t measured = 0;
    for (const std::size_t at : filter_->matchedCharacters(mainText)) {
        column += text::textWidth(mainText.substr(measured, at - measured));
        std::size_t next = at;
        const char32_t ch = text::decodeUtf8(mainText, next);
        measured = next;
        const int x = textArea.x + column - scrollColumns_;
        column += screen.putChar(x, textArea.y, ch, matchStyle, textArea);
    }
}

// "Filter: " and the text in the bottom border, from its second cell on; the
// text's line is as wide as the text and the cursor cell, as far as there is room.
void List::drawFilterLine(Screen& screen, Rect area) {
    if (area.height < 1 || area.width < 1)
        return;
    const Rect line = border() ? Rect{area.x + 1, area.bottom() - 1, area.width - 2, 1}
                               : Rect{area.x, area.bottom() - 1, area.width, 1};
    if (line.width <= 0)
        return;
    // A text cut to the limit says so in its label.
    static const std::string cutLabel =
        "Filter (cut to " + std::to_string(ListFilter::maxTextCharacters) + "): ";
    const std::string_view label = filter_->textWasCut() ? std::string_view(cutLabel) : "Filter: ";
    screen.putText(line.x, line.y, label, Style{theme::title, backgroundColor(), AttrNone}, line);
    const int labelWidth = text::textWidth(label);
    InputField& field = filter_->field();
    const int wanted = text::textWidth(field.text()) + 1;
    const Rect place{line.x + labelWidth, line.y, std::min(wanted, line.width - labelWidth), 1};
    if (place.width <= 0)
        return;
    field.setFocus(hasFocus());
    field.drawClipped(screen, place, place);
}

// Scrolls just enough that both rows of the current entry lie in the inner
// area (or its main row, when the area has a single row).
void List::keepCurrentVisible() {
    const auto fullyVisible = static_cast<std::size_t>(std::max(innerRows_ / rowsPerItem, 1));
    const std::size_t rank = shownCurrent();
    if (rank < firstVisible_)
        firstVisible_ = rank;
    else if (rank >= firstVisible_ + fullyVisible)
        firstVisible_ = rank + 1 - fullyVisible;
}

bool List::handleKey(const Key& key) {
    if (itemCount_ == 0)
        return false;
    if (moveAmongShown(key))
        return true;
    if (filter_)
        return handleFilterKey(key);
    switch (key.code) {
    case KeyCode::Right:
        if (textWasCut_)
            scrollColumns_ += scrollStep;
        else
            moveBy(1);
        return true;
    case KeyCode::Left:
        if (scrollColumns_ > 0)
            scrollColumns_ = std::max(scrollColumns_ - scrollStep, 0);
        else
            moveBy(-1);
        return true;
    case KeyCode::Home:
        moveTo(0);
        return true;
    case KeyCode::End:
        moveTo(static_cast<std::ptrdiff_t>(itemCount_) - 1);
        return true;
    case KeyCode::Enter:
        pick(current_);
        return true;
    case KeyCode::Function:
        if (key.ch != filterFunctionKey)
            return false;
        openFilter();
        return true;
    case KeyCode::Char:
        if (key.isCtrl('f')) {
            openFilter();
            return true;
        }
        if (!key.isText() || text::isControlCharacter(key.ch))
            return false;
        if (key.ch == U' ') {
            pick(current_);
            return true;
        }
        return pickByShortcut(key.ch);
    default:
        return false;
    }
}

// Moves among the entries shown, the filter's or all: the same keys in both.
bool List::moveAmongShown(const Key& key) {
    const auto rank = static_cast<std::ptrdiff_t>(shownCurrent());
    switch (key.code) {
    case KeyCode::Down:
    case KeyCode::Tab:
        moveBy(1);
        return true;
    case KeyCode::Up:
    case KeyCode::BackTab:
        moveBy(-1);
        return true;
    case KeyCode::PageDown:
        moveTo(rank + innerRows_);
        return true;
    case KeyCode::PageUp:
        moveTo(rank - innerRows_);
        return true;
    default:
        return false;
    }
}

// In the filter, typing edits the text (a space too: it separates the terms);
// the keys that move, and Enter, which picks, act on the entries shown.
bool List::handleFilterKey(const Key& key) {
    if (key.code == KeyCode::Escape) {
        closeFilter();
        return true;
    }
    if (key.code == KeyCode::Enter) {
        if (shownCount() > 0)
            pick(current_);
        return true;
    }
    const std::string before = filter_->text();
    const bool handled = filter_->field().handleKey(key);
    if (filter_->text() != before) {
        filter_->search(segments_, itemCount_);
        firstVisible_ = 0;
        makeShownCurrent(0);
    }
    return handled;
}

// The filter starts empty, showing every entry, with the current one kept.
void List::openFilter() {
    filter_ = std::make_unique<ListFilter>();
    filter_->readTexts(segments_, itemCount_);
    filterCurrent_ = current_;
}

void List::closeFilter() {
    filter_.reset();
}

void List::makeShownCurrent(std::size_t rank) {
    if (filter_)
        filterCurrent_ = rank;
    if (rank < shownCount())
        current_ = shownItem(rank);
}

void List::moveBy(std::ptrdiff_t step) {
    const auto count = static_cast<std::ptrdiff_t>(shownCount());
    if (count == 0)
        return;
    const std::ptrdiff_t next = (static_cast<std::ptrdiff_t>(shownCurrent()) + step) % count;
    makeShownCurrent(static_cast<std::size_t>(next < 0 ? next + count : next));
}

void List::moveTo(std::ptrdiff_t target) {
    const auto last = static_cast<std::ptrdiff_t>(shownCount()) - 1;
    if (last < 0)
        return;
    makeShownCurrent(static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(target, 0, last)));
}

void List::pick(std::size_t index) {
    current_ = index;
    const Located at = locate(index);
    at.source.run(at.index);
}

bool List::pickByShortcut(char32_t ch) {
    if (ch >= firstWithShortcut_.size() || firstWithShortcut_[ch] == 0)
        return false;
    pick(firstWithShortcut_[ch] - 1);
    return true;
}

} // namespace velto::tui
