#include "menu/screens.h"

#include "menu/key_help.h"
#include "menu/menu_style.h"

namespace velto::menu {
namespace {

constexpr char32_t editFunctionKey = 2; // F2

bool isEditKey(const tui::Key& key) {
    return key.code == tui::KeyCode::Function && key.ch == editFunctionKey && key.mods == 0;
}

} // namespace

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

Screens::RebuiltMenu::RebuiltMenu(CommandBook::Saved savedList, Screens& screens)
    : saved(std::move(savedList)),
      entries(saved.records, [&screens](std::size_t id) { screens.pickRebuiltEntry(id); }),
      newFlex(list, [&screens](const tui::Key& key) { return screens.rebuiltMenuKey(key); }) {
    list.addItems(entries);
    styleRebuiltMenu(list);
}

void Screens::addFixedEntries() {
    list_.addItem("Add Command", "", fixedEntryShortcuts[0],
                  [this] { pages_.switchToPage(newCommandFormPage); });
    list_.addItem("Toggle Delete", "", fixedEntryShortcuts[1],
                  [this] { toggleDeleteMode(deleteMode_, list_); });
    list_.addItem("Quit", "", fixedEntryShortcuts[2], [this] { app_.stop(); });
}

// F2 edits the current command entry; in delete mode Ctrl+Z takes a deletion back.
bool Screens::mainMenuKey(const tui::Key& key) {
    if (isEditKey(key)) {
        const std::optional<std::size_t> current = list_.shownCurrentItem();
        if (current && *current < commands_.size())
            openEditForm(*current, mainMenuPage);
        return true;
    }
    if (key.isCtrl('z') && deleteMode_) {
        undoDeletion(list_, book_, services_);
        return true;
    }
    return false;
}

bool Screens::rebuiltMenuKey(const tui::Key& key) {
    if (!isEditKey(key))
        return false;
    if (const std::optional<std::size_t> current = rebuilt_->list.shownCurrentItem())
        openEditForm(rebuilt_->saved.slots[*current], rebuiltMenuPage);
    return true;
}

void Screens::pickCommandEntry(std::size_t commandId) {
    if (deleteMode_) {
        deleteCommand(commandId, commands_, list_, book_, services_);
        return;
    }
    run(commands_[commandId], mainMenuPage);
}

// The rebuilt menu splits a command line as the main menu does, so a command
// just created runs as it will after a restart.
void Screens::pickRebuiltEntry(std::size_t commandId) {
    run(rebuilt_->saved.records[commandId], rebuiltMenuPage);
}

void Screens::run(store::CommandView record, std::string_view page) {
    if (asksForValues(record)) {
        openValuesForm(record, page);
        return;
    }
    app_.stop();
    services_.launch(record, false);
}

// A new form for every record. The form replaced is not running: it is opened
// from a menu.
void Screens::openValuesForm(store::CommandView record, std::string_view returnPage) {
    valuesRecord_ = store::Command(record);
    auto form = std::make_unique<ValuesForm>(
        record,
        [this](const std::string& line) {
            filledLine_ = line;
            app_.stop();
            services_.launch(
                store::CommandView{valuesRecord_.Name, filledLine_, valuesRecord_.Type}, false);
        },
        [this, page = std::string(returnPage)] { pages_.switchToPage(page); });
    pages_.addAndSwitchToPage(std::string(valuesFormPage), *form);
    valuesForm_ = std::move(form);
}

void Screens::createCommand() {
    if (!formIsComplete(state_)) {
        form_.addButton("Invalid Inputs");
        return;
    }
    book_.create(formRecord(state_));
    saveAndShowRebuiltMenu();
}

// A new form for every record: its options depend on the record's type. The
// form replaced is not running: F2 comes from a menu.
void Screens::openEditForm(std::size_t slot, std::string_view returnPage) {
    auto form = std::make_unique<tui::Form>();
    editState_ = FormState{};
    buildEditForm(*form, editState_, book_.record(slot));
    form->addButton("Save", [this] { saveEdit(); });
    form->addButton("Go Back", [this] { pages_.switchToPage(editReturnPage_); });
    editedSlot_ = slot;
    editReturnPage_ = std::string(returnPage);
    pages_.addAndSwitchToPage(std::string(editFormPage), *form);
    editForm_ = std::move(form);
}

void Screens::saveEdit() {
    if (!formIsComplete(editState_)) {
        editForm_->addButton("Invalid Inputs");
        return;
    }
    book_.edit(editedSlot_, formRecord(editState_));
    saveAndShowRebuiltMenu();
}

// The file gets what the book holds now, and the rebuilt menu shows exactly
// that. The menu replaced, if any, is not running: saves come from a form.
void Screens::saveAndShowRebuiltMenu() {
    auto rebuilt = std::make_unique<RebuiltMenu>(book_.saved(), *this);
    services_.save(rebuilt->saved.records);
    pages_.addAndSwitchToPage(std::string(rebuiltMenuPage), rebuilt->newFlex);
    rebuilt_ = std::move(rebuilt);
}

tui::KeysBoxContent Screens::keysShown() const {
    const std::string front = pages_.frontPage();
    if (front == mainMenuPage)
        return {deleteMode_ ? deleteModeKeys() : mainMenuKeys(), list_.borderColor()};
    if (front == rebuiltMenuPage)
        return {rebuiltMenuKeys(), rebuiltFrameGreen};
    if (front == valuesFormPage)
        return {valuesFormKeys(), mainFramePurple};
    if (front == editFormPage)
        return {editFormKeys(), mainFramePurple};
    return {formKeys(), mainFramePurple};
}

} // namespace velto::menu
