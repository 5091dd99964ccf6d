#pragma once

#include "tui/widget.h"

namespace velto::tui {

// A flexible layout holding one item, which it gives its whole area. The focus
// and the keys go on to the item. The item is owned elsewhere and must outlive
// the layout.
class Flex : public Widget {
  public:
    explicit Flex(Widget& item) : item_(&item) {}

    Widget& item() const { return *item_; }

    void draw(Screen& screen, Rect area) override { item_->draw(screen, area); }
    bool handleKey(const Key& key) override { return item_->handleKey(key); }
    void setFocus(bool focused) override { item_->setFocus(focused); }
    bool hasFocus() const override { return item_->hasFocus(); }

  private:
    Widget* item_;
};

} // namespace velto::tui
