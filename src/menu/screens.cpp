#include "menu/screens.h"

#include "menu/menu_style.h"

namespace velto::menu {

Screens::Screens(tui::App& app, store::CommandList commands, Services services)
    : app_(app), commands_(std::move(commands)), services_(std::move(services)) {
    list_.addItems(commandEntries_);
    styleMainMenu(list_);

    buildNewCommandForm(form_, state_);
    pages_.addPage(std::string(mainMenuPage), flex_, true);
    pages_.addPage(std::string(newCommandFormPage), form_, false);
    addFixedEntries();
    addFormButtons(
        form_, [this] { createCommand(); }, [this] { pages_.switchToPage(mainMenuPage); });
}

void Screens::addFixedEntries() {
    list_.addItem("Add Command", "", U'a', [this] { pages_.switchToPage(newCommandFormPage); });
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
    savedCommands_.push_back(store::Command{state_.newName, state_.newCommand, state_.newType});
    services_.save(savedCommands_);
    rebuiltEntries_ = std::make_unique<CommandEntries>(
        savedCommands_, [this](std::size_t commandId) { pickRebuiltEntry(commandId); });
    rebuiltMenu_ = std::make_unique<tui::List>();
    rebuiltMenu_->addItems(*rebuiltEntries_);
    styleRebuiltMenu(*rebuiltMenu_);
    newFlex_ = std::make_unique<tui::Flex>(*rebuiltMenu_);
    pages_.addAndSwitchToPage(std::string(rebuiltMenuPage), *newFlex_);
}

} // namespace velto::menu
