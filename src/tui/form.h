#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tui/box.h"
#include "tui/button.h"
#include "tui/drop_down.h"
#include "tui/input_field.h"

namespace velto::tui {

// A framed form: labelled items, one per row with a blank row between them,
// then a row of buttons, and below it, after a blank row, an optional footer text
// over as many rows as it needs. The focus runs through the items, then the buttons,
// and is kept when the form loses it, to come back to the same element.
//
// Keys the focused element leaves alone: Tab (and Enter) go to the next
// element, Shift+Tab to the previous one, both wrapping around; Escape goes to
// the first element.
class Form : public Box {
  public:
    InputField& addInputField(std::string label, int fieldWidth,
                              InputField::ChangedFunc changed = {});
    // Makes `initialOption` current, which runs `changed` once.
    DropDown& addDropDown(std::string label, std::vector<std::string> options, int initialOption,
                          DropDown::ChangedFunc changed = {});
    // An item of the caller's own kind.
    FormItem& addItem(std::unique_ptr<FormItem> item);
    // May be called at any time, also from a button's action; the focus stays
    // where it is.
    Button& addButton(std::string label, std::function<void()> action = {});
    // The text under the buttons, shown literally (control characters take no cell)
    // and broken into rows at the content's width; an empty text shows nothing.
    void setFooter(std::string text, Style style);

    std::size_t itemCount() const { return items_.size(); }
    std::size_t buttonCount() const { return buttons_.size(); }
    FormItem& item(std::size_t index) { return *items_[index]; }
    Button& button(std::size_t index) { return *buttons_[index]; }

    // The element that holds the focus while the form has it, and gets it
    // back when the form regains it; none before the form first had the focus.
    const FormElement* focusedElement() const { return current_; }
    // Moves the focus to `element`, one of the form's.
    void focusOn(const FormElement& element) { focusElement(indexOf(element)); }

    void draw(Screen& screen, Rect area) override;
    bool handleKey(const Key& key) override;
    void setFocus(bool focused) override;

  private:
    std::size_t elementCount() const { return items_.size() + buttons_.size(); }
    FormElement& element(std::size_t index);
    std::size_t indexOf(const FormElement& element) const;
    int rowOf(const FormElement& element) const;
    void focusElement(std::size_t index);

    std::vector<std::unique_ptr<FormItem>> items_;
    void drawFooter(Screen& screen, Rect content, int firstY);

    std::vector<std::unique_ptr<Button>> buttons_;
    FormElement* current_ = nullptr;
    std::string footer_;
    Style footerStyle_{};
};

} // namespace velto::tui
