#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tui/input_field.h"

namespace velto::menu {

// The input field of one parameter in the values form. A value goes into the line as
// typed, but never a NUL byte or a line break (launch::valueRefusal): a key or a paste
// that would put one there changes nothing, and the field says why on its right until
// the next key. A default holding one is not filled in; the field says so until its
// text is changed.
class ValueField final : public tui::InputField {
  public:
    ValueField(std::string label, int fieldWidth, std::string_view defaultValue);

    // Why the field refused its default or the last key, if it did.
    const std::optional<std::string>& refusal() const { return refusal_; }
    // The default was refused and nothing was typed since: the field holds no value.
    bool holdsNoValue() const { return refusedDefault_; }

    void drawClipped(tui::Screen& screen, tui::Rect area, tui::Rect clip) override;
    bool handleKey(const tui::Key& key) override;

  private:
    std::optional<std::string> refusal_;
    bool refusedDefault_ = false;
};

} // namespace velto::menu
