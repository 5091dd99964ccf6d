#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tui/widget.h"

namespace velto::tui {

// A stack of named pages; later pages lie on top of earlier ones. While the
// stack holds the focus, the topmost visible page's content holds it.
//
// The stack does not own the contents: whoever builds a page keeps its content
// alive for as long as the stack may show it (the menus keep theirs for the
// whole run). So a page replaced from inside its own content's action stays
// valid until that action returns.
class Pages : public Widget {
  public:
    // Removes a page of the same name, then puts the new page on top. Every
    // page is given the stack's whole area: the widgets have no size of their own.
    void addPage(std::string name, Widget& content, bool visible);
    // Shows the named page and hides every other one.
    void switchToPage(std::string_view name);
    void addAndSwitchToPage(std::string name, Widget& content);

    std::size_t pageCount() const { return pages_.size(); }
    bool hasPage(std::string_view name) const { return find(name) != pages_.end(); }
    bool isPageVisible(std::string_view name) const;
    // The name of the topmost visible page, empty when none is shown.
    std::string frontPage() const;

    // Blanks the area on the background colour, then draws the visible pages
    // bottom to top.
    void draw(Screen& screen, Rect area) override;
    // The first page, in stack order, whose content holds the focus gets the key.
    bool handleKey(const Key& key) override;
    void setFocus(bool focused) override;

  private:
    struct Page {
        std::string name;
        Widget* content;
        bool visible;
    };

    std::vector<Page>::const_iterator find(std::string_view name) const;
    const Page* topmostVisible() const;
    void focusTopmostVisible();

    std::vector<Page> pages_;
};

} // namespace velto::tui
