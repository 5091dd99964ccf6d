#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tui/form.h"

namespace velto::menu {

// What the new-command form holds: the field texts as last changed and the
// option picked last. Created empty at start-up and never cleared.
struct FormState {
    std::string newName;
    std::string newCommand;
    std::string newType;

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
