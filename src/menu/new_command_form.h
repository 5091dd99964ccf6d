#pragma once

#include <functional>

#include "menu/form_state.h"
#include "tui/form.h"

namespace velto::menu {

// Adds the form's fields, drop-down and frame. Building the drop-down makes
// "Command" current, so `state.newType` holds it from the start.
void buildNewCommandForm(tui::Form& form, FormState& state);

// Appends the "Create" and "Go Back" buttons.
void addFormButtons(tui::Form& form, std::function<void()> create, std::function<void()> goBack);

// True when a command can be made of what the form holds: every value has at
// least one character (blanks count).
bool formIsComplete(const FormState& state);

} // namespace velto::menu
