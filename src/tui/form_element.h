#pragma once

#include <string>

#include "tui/theme.h"
#include "tui/widget.h"

namespace velto::tui {

// Fields and buttons are white on blue; the focused one, and selected text,
// blue on white.
inline constexpr Style elementStyle{theme::primaryText, theme::contrastBackground, AttrNone};
inline constexpr Style focusedElementStyle{theme::inverseText, theme::primaryText, AttrHighlight};

// An element of a form: one row high and a fixed number of cells wide. The
// form places it on its row and cuts it at the edge of its content area.
class FormElement : public Widget {
  public:
    // Cells the element takes on its row.
    virtual int width() const = 0;

    // Draws the element into `area` (its full place on the row); only the
    // cells inside `clip` are touched.
    virtual void drawClipped(Screen& screen, Rect area, Rect clip) = 0;

    // Drawn after everything else in the window, so that it lies on top of all
    // of it (an open option list). `area` is the place given to drawClipped.
    virtual void drawOverlay(Screen& /*screen*/, Rect /*area*/) {}

    void draw(Screen& screen, Rect area) override { drawClipped(screen, area, area); }
};

// A form element with a label, shown in the form's label column.
class FormItem : public FormElement {
  public:
    explicit FormItem(std::string label) : label_(std::move(label)) {}

    const std::string& label() const { return label_; }

  private:
    std::string label_;
};

} // namespace velto::tui
