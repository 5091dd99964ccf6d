#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/command.h"
#include "tui/form.h"

namespace velto::menu {

// What a command form holds: the field texts as last changed and the option
// picked last. The new-command form's is created empty at start-up and never
// cleared; the edit form's starts as the edited record. They view the form's
// own texts (its fields' texts and its option list), renewed by every change,
// so that a key in a field holding megabytes copies nothing; the form must
// outlive them.
struct FormState {
    std::string_view newName;
    std::string_view newCommand;
    std::string_view newType;

    // The options of the Type drop-downs, in their order: the new-command form's,
    // and the edit form's, which offers Shell records too.
    static inline const std::vector<std::string> types{"Command", "SSH"};
    static inline const std::vector<std::string> editTypes{"Command", "SSH", "Shell"};
};

// Adds the form's fields, drop-down and frame. Building the drop-down makes
// "Command" current, so `state.newType` holds it from the start.
void buildNewCommandForm(tui::Form& form, FormState& state);

// The same form filled from `record`, titled "Edit Command", with the types
// "Command", "SSH" and "Shell". A type other than those offered is a fourth
// option, current, so an edit keeps it unless another is picked.
void buildEditForm(tui::Form& form, FormState& state, store::CommandView record);

// Appends the "Create" and "Go Back" buttons.
void addFormButtons(tui::Form& form, std::function<void()> create, std::function<void()> goBack);

// True when a command can be made of what the form holds: every value has at
// least one character (blanks count).
bool formIsComplete(const FormState& state);

// The record the form holds, viewing the form's texts.
store::CommandView formRecord(const FormState& state);

} // namespace velto::menu
