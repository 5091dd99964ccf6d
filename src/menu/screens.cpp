#include "menu/screens.h"

#include "menu/delete_mode.h"
#include "menu/menu_colors.h"
#include "menu/new_command_form.h"
#include "menu/rebuilt_menu.h"

namespace velto::menu {

Screens::Screens(tui::App& app, CommandList commands, Services services)
    : app_(app), commands_(std::move(commands)), services_(std::move(services)) {
    list_.addItems(commandEntries_);
    list_.setBorder(true);
    list_.setTitle(menuTitle);
    list_.setTitleAlign(tui::Align::Center);
    list_.setBorderColor(menuFramePurple);

    buildNewCommandForm(form_, state_);
    pages_.addPage("defaultMenu", flex_, true, true);
    pages_.addPage("addForm", form_, true, false);
    addFixedEntries();
    addFormButtons(
        form_, [this] { createCommand(); }, [this] { pages_.switchToPage("defaultMenu"); });
}

void Screens::addFixedEntries() {
    list_.addItem("Add Command", "", U'a', [this] { pages_.switchToPage("addForm"); });
    list_.addItem("Toggle Delete", "", U'd', [this] { toggleDeleteMode(deleteMode_, list_); });
    list_.addItem("Quit", "", U'q', [this] { app_.stop(); });
}

void Screens::pickCommandEntry(std::size_t commandId) {
    if (deleteMode_) {
        deleteCommand(commandId, commands_, list_, deleted_, services_);
        return;
    }
    app_.stop();
    services_.launch(commands_[commandId], false);
}

void Screens::pickRebuiltEntry(std::size_t commandId) {
    app_.stop();
    services_.launch(savedCommands_[commandId], true);
}

// The saved list is what the file should hold now: the loaded records without
// the names deleted in this run, then the new record. The rebuilt menu shows
// exactly that list.
void Screens::createCommand() {
    if (!formIsComplete(state_)) {
        form_.addButton("Invalid Inputs");
        return;
    }
    savedCommands_ = deleted_.filter(commands_);
    savedCommands_.push_back(Command{state_.newName, state_.newCommand, state_.newType});
    services_.save(savedCommands_);
    newEntries_ = std::make_unique<CommandEntries>(
        savedCommands_, [this](std::size_t commandId) { pickRebuiltEntry(commandId); });
    newList_ = std::make_unique<tui::List>();
    newList_->addItems(*newEntries_);
    styleRebuiltMenu(*newList_);
    newFlex_ = std::make_unique<tui::Flex>(*newList_);
    pages_.addAndSwitchToPage("defaultMenuNew", *newFlex_, true);
}

} // namespace velto::menu
