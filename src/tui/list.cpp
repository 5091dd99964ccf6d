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
        segments_.push_back(Segment{itemCount_, ownedItems_.back().get()});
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
    segments_.push_back(Segment{itemCount_, &source});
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
    const auto after = std::upper_bound(
        segments_.begin(), segments_.end(), position,
        [](std::size_t wanted, const Segment& segment) { return wanted < segment.first; });
    const Segment& segment = *std::prev(after);
    return Located{*segment.source, position - segment.first};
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

void List::draw(Screen& screen, Rect area) {
    const Rect inner = drawBox(screen, area);
    innerRows_ = inner.height;
    textWasCut_ = false;
    if (inner.empty() || itemCount_ == 0)
        return;
    keepCurrentVisible();
    const int textColumn = anyShortcut_ ? shortcutColumns : 0;
    std::size_t index = firstVisible_;
    for (int row = 0; row < inner.height && index < itemCount_; row += rowsPerItem, ++index)
        drawItem(screen, inner, textColumn, index, row);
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
    const Style mainStyle = index == current_ ? Style{background, theme::primaryText, AttrNone}
                                              : Style{theme::primaryText, background, AttrNone};
    textWasCut_ |=
        screen.putText(textArea.x, y, entry.mainText, mainStyle, textArea, scrollColumns_);
    if (row + 1 >= inner.height)
        return;
    const Rect secondaryArea{textArea.x, y + 1, textArea.width, 1};
    textWasCut_ |= screen.putText(secondaryArea.x, secondaryArea.y, entry.secondaryText,
                                  Style{theme::tertiaryText, background, AttrNone}, secondaryArea,
                                  scrollColumns_);
}

// Scrolls just enough that both rows of the current entry lie in the inner
// area (or its main row, when the area has a single row).
void List::keepCurrentVisible() {
    const auto fullyVisible = static_cast<std::size_t>(std::max(innerRows_ / rowsPerItem, 1));
    if (current_ < firstVisible_)
        firstVisible_ = current_;
    else if (current_ >= firstVisible_ + fullyVisible)
        firstVisible_ = current_ + 1 - fullyVisible;
}

bool List::handleKey(const Key& key) {
    if (itemCount_ == 0)
        return false;
    switch (key.code) {
    case KeyCode::Down:
    case KeyCode::Tab:
        moveBy(1);
        return true;
    case KeyCode::Up:
    case KeyCode::BackTab:
        moveBy(-1);
        return true;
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
    case KeyCode::PageDown:
        moveTo(static_cast<std::ptrdiff_t>(current_) + innerRows_);
        return true;
    case KeyCode::PageUp:
        moveTo(static_cast<std::ptrdiff_t>(current_) - innerRows_);
        return true;
    case KeyCode::Enter:
        pick(current_);
        return true;
    case KeyCode::Char:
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

void List::moveBy(std::ptrdiff_t step) {
    const auto count = static_cast<std::ptrdiff_t>(itemCount_);
    const std::ptrdiff_t next = (static_cast<std::ptrdiff_t>(current_) + step) % count;
    current_ = static_cast<std::size_t>(next < 0 ? next + count : next);
}

void List::moveTo(std::ptrdiff_t target) {
    const auto last = static_cast<std::ptrdiff_t>(itemCount_) - 1;
    current_ = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(target, 0, last));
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
