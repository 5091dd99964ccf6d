#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tui/form_element.h"

namespace velto::tui {

// A labelled choice among fixed options. Closed it shows the current option;
// open, its option list lies on top of everything below the field (drawn by
// drawOverlay) and takes every key until an option is picked or Escape closes it.
class DropDown : public FormItem {
  public:
    using ChangedFunc = std::function<void(const std::string& text, int index)>;

    DropDown(std::string label, std::vector<std::string> options);

    // Runs with the option's text and position whenever an option is made
    // current: by setCurrentOption and by every pick, also of the current one.
    void setChangedFunc(ChangedFunc changed) { changed_ = std::move(changed); }
    // Makes an option current; a position outside the options does nothing.
    void setCurrentOption(int index);

    const std::vector<std::string>& options() const { return options_; }
    int currentOption() const { return current_; } // -1 until an option is made current
    bool isOpen() const { return open_; }
    int highlightedOption() const { return highlighted_; }

    // As wide as the widest option.
    int width() const override { return width_; }
    void drawClipped(Screen& screen, Rect area, Rect clip) override;
    void drawOverlay(Screen& screen, Rect area) override;
    bool handleKey(const Key& key) override;
    void setFocus(bool focused) override;

  private:
    bool handleOpenKey(const Key& key);
    void open();
    void pick();
    void search(char32_t ch);
    void highlightFirstMatch();

    std::vector<std::string> options_;
    int width_ = 0;
    int current_ = -1;
    int highlighted_ = 0;
    bool open_ = false;
    std::string search_; // lower case
    ChangedFunc changed_;
};

} // namespace velto::tui
