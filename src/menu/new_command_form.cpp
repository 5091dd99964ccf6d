/*
 * Builds the new-command and edit forms from one shared layout, whose change callbacks point the
 * state's views at the form's current texts. When a form is submitted, the same state is checked
 * for completeness and then read as a record.
 */
#include "menu/new_command_form.h"

#include <algorithm>

#include "menu/menu_style.h"

namespace velto::menu {

namespace {
constexpr int fieldWidth = 20;

struct CommandFields {
    tui::InputField& name;
    tui::InputField& command;
};

CommandFields buildCommandForm(tui::Form& form, FormState& state, std::string_view title,
                               std::vector<std::string> types, int type) {
    // The callbacks keep a reference to the state, so it must stay alive as long as the form can
    // call them.
    tui::InputField& name = form.addInputField(
        "Name", fieldWidth, [&state](const std::string& text) { state.newName = text; });
    tui::InputField& command = form.addInputField(
        "Command", fieldWidth, [&state](const std::string& text) { state.newCommand = text; });
    form.addDropDown("Type", std::move(types), type,
                     [&state](const std::string& option, int) { state.newType = option; });
    form.setBorder(true);
    form.setTitle(std::string(title));
    form.setTitleAlign(tui::Align::Center);
    form.setBorderColor(mainFramePurple);
    return CommandFields{name, command};
}

} // namespace

void buildNewCommandForm(tui::Form& form, FormState& state) {
    buildCommandForm(form, state, newCommandFormTitle, FormState::types, 0);
}

void buildEditForm(tui::Form& form, FormState& state, store::CommandView record) {
    std::vector<std::string> types = FormState::editTypes;
    auto type = std::find(types.begin(), types.end(), record.Type);
    // With three types offered, an unknown one lands at index 3. The insertion may move the
    // storage, so the iterator is replaced by the one it returns.
    if (type == types.end())
        type = types.insert(types.end(), std::string(record.Type));
    // Worked out before the list is moved into the form, while the iterator still belongs to it.
    const auto typeIndex = static_cast<int>(type - types.begin());
    const CommandFields fields =
        buildCommandForm(form, state, editFormTitle, std::move(types), typeIndex);
    fields.name.setText(record.Name);
    fields.command.setText(record.Command);
    // The views are taken from the fields and not from the record, so the state does not depend on
    // how long the record's text lives.
    state.newName = fields.name.text();
    state.newCommand = fields.command.text();
}

void addFormButtons(tui::Form& form, std::function<void()> create, std::function<void()> goBack) {
    form.addButton("Create", std::move(create));
    form.addButton("Go Back", std::move(goBack));
}

bool formIsComplete(const FormState& state) {
    return !state.newName.empty() && !state.newCommand.empty() && !state.newType.empty();
}

store::CommandView formRecord(const FormState& state) {
    return {state.newName, state.newCommand, state.newType};
}

} // namespace velto::menu
