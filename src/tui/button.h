#pragma once

#include <functional>
#include <string>

#include "tui/form_element.h"

namespace velto::tui {

// A one-row button with its label centred; Enter runs its action.
class Button : public FormElement {
  public:
    explicit Button(std::string label, std::function<void()> action = {});

    const std::string& label() const { return label_; }

    // The label and two blank cells on either side.
    int width() const override { return width_; }
    void drawClipped(Screen& screen, Rect area, Rect clip) override;
    bool handleKey(const Key& key) override;

  private:
    std::string label_;
    int width_;
    std::function<void()> action_;
};

} // namespace velto::tui
