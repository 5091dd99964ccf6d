#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/form.h"

namespace velto::menu {

// What the new-command form holds: the field texts as last changed and the
// option picked last. Created empty at start-up and never cleared. They view
// the fields' own texts and the option list, renewed by every change, so that
// a key in a field holding megabytes copies nothing.
struct FormState {
    std::string_view newName;
    std::string_view newCommand;
    std::string_view newType;

    // The options of the form's Type drop-down, in their order.
    static inline const std::vector<std::string> types{"Command", "SSH"};
};

// Adds the form's fields, drop-down and frame. Building the drop-down makes
// "Command" current, so `state.newType` holds it from the start.
void buildNewCommandForm(tui::Form& form, FormState& state);

// Appends the "Create" and "Go Back" buttons.
void addFormButtons(tui::Form& form, std::function<void()> create, std::function<void()> goBack);

// True when a command can be made of what the form holds: every value has at
// least one character (blanks count).
bool formIsComplete(const FormState& state);

} // namespace velto::menu
