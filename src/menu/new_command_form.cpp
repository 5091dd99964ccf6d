#include "menu/new_command_form.h"

#include "menu/menu_style.h"

namespace velto::menu {

namespace {
constexpr int fieldWidth = 20;
}

void buildNewCommandForm(tui::Form& form, FormState& state) {
    form.addInputField("Name", fieldWidth,
                       [&state](const std::string& text) { state.newName = text; });
    form.addInputField("Command", fieldWidth,
                       [&state](const std::string& text) { state.newCommand = text; });
    form.addDropDown("Type", FormState::types, 0,
                     [&state](const std::string& option, int) { state.newType = option; });
    form.setBorder(true);
    form.setTitle(std::string(newCommandFormTitle));
    form.setTitleAlign(tui::Align::Center);
    form.setBorderColor(mainFramePurple);
}

void addFormButtons(tui::Form& form, std::function<void()> create, std::function<void()> goBack) {
    form.addButton("Create", std::move(create));
    form.addButton("Go Back", std::move(goBack));
}

bool formIsComplete(const FormState& state) {
    return !state.newName.empty() && !state.newCommand.empty() && !state.newType.empty();
}

} // namespace velto::menu
