/*
 * Keeps the named pages in a vector whose last element is the top, and passes drawing, keys and
 * focus on to their contents. Pages are looked up by name through find. While the stack has the
 * focus, a change to the pages ends in focusTopmostVisible, which moves the focus to the page now
 * on top.
 */
#include "tui/pages.h"

#include <algorithm>

#include "tui/theme.h"

namespace velto::tui {

void Pages::addPage(std::string name, Widget& content, bool visible) {
    if (auto old = find(name); old != pages_.end()) {
        // The focus goes before the page does: once erased, the old content is out of reach of the
        // loops that clear it.
        if (old->content->hasFocus())
            old->content->setFocus(false);
        pages_.erase(old);
    }
    pages_.push_back(Page{std::move(name), &content, visible});
    if (hasFocus())
        focusTopmostVisible();
}

// A name that matches no page hides them all, and no content is left with the focus.
void Pages::switchToPage(std::string_view name) {
    for (Page& page : pages_)
        page.visible = page.name == name;
    if (hasFocus())
        focusTopmostVisible();
}

void Pages::addAndSwitchToPage(std::string name, Widget& content) {
    addPage(std::move(name), content, true);
    // The name was moved into the new page, so it is read back from there.
    switchToPage(pages_.back().name);
}

bool Pages::isPageVisible(std::string_view name) const {
    const auto page = find(name);
    return page != pages_.end() && page->visible;
}

std::string Pages::frontPage() const {
    const Page* top = topmostVisible();
    return top == nullptr ? std::string{} : top->name;
}

void Pages::draw(Screen& screen, Rect area) {
    screen.fill(area, Style{theme::primaryText, theme::background, AttrNone});
    for (const Page& page : pages_) {
        if (page.visible)
            page.content->draw(screen, area);
    }
}

bool Pages::handleKey(const Key& key) {
    for (const Page& page : pages_) {
        // Nothing here touches pages_ after the call, because the key's action may add or replace
        // pages and so invalidate this loop.
        if (page.content->hasFocus())
            return page.content->handleKey(key);
    }
    return false;
}

void Pages::setFocus(bool focused) {
    focused_ = focused;
    if (focused) {
        focusTopmostVisible();
        return;
    }
    for (const Page& page : pages_) {
        if (page.content->hasFocus())
            page.content->setFocus(false);
    }
}

std::vector<Pages::Page>::const_iterator Pages::find(std::string_view name) const {
    return std::find_if(pages_.begin(), pages_.end(),
                        [name](const Page& page) { return page.name == name; });
}

// The pointer leads into pages_ and holds only until a page is added or removed.
const Pages::Page* Pages::topmostVisible() const {
    const auto top =
        std::find_if(pages_.rbegin(), pages_.rend(), [](const Page& page) { return page.visible; });
    return top == pages_.rend() ? nullptr : &*top;
}

// Only the topmost visible page keeps the focus; a content that already holds
// it is left alone, so it keeps whichever of its parts had it.
void Pages::focusTopmostVisible() {
    const Page* top = topmostVisible();
    Widget* target = top == nullptr ? nullptr : top->content;
    // The others lose the focus before the target gets it, so two contents do not hold it at once.
    for (const Page& page : pages_) {
        if (page.content != target && page.content->hasFocus())
            page.content->setFocus(false);
    }
    if (target != nullptr && !target->hasFocus())
        target->setFocus(true);
}

} // namespace velto::tui
