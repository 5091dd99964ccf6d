#pragma once

#include <string>

#include "tui/color.h"
#include "tui/theme.h"
#include "tui/widget.h"

namespace velto::tui {

enum class Align { Left, Center, Right };

// A rectangle with an optional frame and title: the frame every widget of the
// menus is drawn in. Widgets with content derive from it and draw into the
// inner area that drawBox returns.
class Box : public Widget {
  public:
    void setBorder(bool on) { border_ = on; }
    void setTitle(std::string title) { title_ = std::move(title); }
    void setTitleAlign(Align align) { titleAlign_ = align; }
    void setBorderColor(Color color) { borderColor_ = color; }
    void setTitleColor(Color color) { titleColor_ = color; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }

    bool border() const { return border_; }
    const std::string& title() const { return title_; }
    Color borderColor() const { return borderColor_; }
    Color backgroundColor() const { return backgroundColor_; }

    void draw(Screen& screen, Rect area) override { drawBox(screen, area); }
    bool handleKey(const Key&) override { return false; }

  protected:
    // Fills `area` with blanks, draws the frame and title, and returns the
    // inner area where the content goes.
    Rect drawBox(Screen& screen, Rect area) const;

  private:
    void drawTitle(Screen& screen, Rect area) const;

    bool border_ = false;
    std::string title_;
    Align titleAlign_ = Align::Center;
    Color borderColor_ = theme::border;
    Color titleColor_ = theme::title;
    Color backgroundColor_ = theme::background;
};

} // namespace velto::tui
