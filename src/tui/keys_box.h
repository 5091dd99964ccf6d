#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tui/box.h"
#include "tui/color.h"

namespace velto::tui {

// One row of a keys box: the keys, and what they do.
struct KeyHelp {
    std::string keys;
    std::string effect;
};

// What a keys box shows over the page shown now.
struct KeysBoxContent {
    std::vector<KeyHelp> rows;
    Color frameColor;
};

// Passes everything on to its content until F1 is pressed; then a framed box
// listing the keys of what is shown lies over the content, and the next key
// only closes it.
class KeysBox : public Widget {
  public:
    KeysBox(Widget& content, std::function<KeysBoxContent()> keysShown)
        : content_(content), keysShown_(std::move(keysShown)) {}

    bool isOpen() const { return open_.has_value(); }

    void draw(Screen& screen, Rect area) override;
    bool handleKey(const Key& key) override;
    void setFocus(bool focused) override { content_.setFocus(focused); }
    bool hasFocus() const override { return content_.hasFocus(); }

  private:
    Widget& content_;
    std::function<KeysBoxContent()> keysShown_;
    std::optional<KeysBoxContent> open_;
};

} // namespace velto::tui
