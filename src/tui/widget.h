#pragma once

#include "tui/geometry.h"
#include "tui/key.h"
#include "tui/screen.h"

namespace velto::tui {

// Base of every widget. A widget draws itself into the area it is given and
// handles the keys routed to it while it, or a widget inside it, holds the focus.
class Widget {
  public:
    virtual ~Widget() = default;

    virtual void draw(Screen& screen, Rect area) = 0;

    // Returns true when the key meant something to the widget.
    virtual bool handleKey(const Key& key) = 0;

    // Focus enters (true) or leaves (false) this widget. Containers pass it on
    // to the child that should hold it.
    virtual void setFocus(bool focused) { focused_ = focused; }

    // True while this widget or a widget inside it holds the focus.
    virtual bool hasFocus() const { return focused_; }

  protected:
    bool focused_ = false;
};

} // namespace velto::tui
