#pragma once

#include <functional>
#include <string>
#include <vector>

#include "launch/line_parameters.h"
#include "menu/value_field.h"
#include "store/command.h"
#include "tui/form.h"

namespace velto::menu {

// A Shell record whose line holds parameters asks for their values before it runs.
bool asksForValues(store::CommandView record);

// The values form: one field per parameter of the record's line, in the order of
// first appearance, each prefilled with its default, the buttons "Run" and "Go Back",
// and under them the line as it will run (escaped for the terminal), renewed by every
// key. Its keys are its own: Tab and Enter go to the next field, Shift+Tab back; Enter
// in the last field or on "Run" runs, unless a field holds no value (its default was
// refused), which then gets the focus; Escape or "Go Back" goes back.
class ValuesForm final : public tui::Widget {
  public:
    ValuesForm(store::CommandView record, std::function<void(const std::string& line)> run,
               std::function<void()> goBack);
    ValuesForm(const ValuesForm&) = delete;
    ValuesForm& operator=(const ValuesForm&) = delete;

    tui::Form& form() { return form_; }
    // The line with the values the fields hold now.
    std::string line() const;

    void draw(tui::Screen& screen, tui::Rect area) override { form_.draw(screen, area); }
    bool handleKey(const tui::Key& key) override;
    void setFocus(bool focused) override { form_.setFocus(focused); }
    bool hasFocus() const override { return form_.hasFocus(); }

  private:
    void runIfFilled();
    void showLine();

    launch::ParameterizedLine line_;
    std::vector<ValueField*> fields_;
    std::function<void(const std::string&)> run_;
    std::function<void()> goBack_;
    tui::Form form_;
};

} // namespace velto::menu
