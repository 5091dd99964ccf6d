#include "menu/screens.h"

#include "menu/copy_line.h"
#include "menu/key_help.h"
#include "menu/menu_style.h"

namespace velto::menu {
namespace {

constexpr char32_t editFunctionKey = 2; // F2

bool isEditKey(const tui::Key& key) {
    return key.code == tui::KeyCode::Function && key.ch == editFunctionKey && key.mods == 0;
}

} // namespace

Screens::Screens(tui::App& app, store::CommandList commands, Services services,
                 ClipboardAccess clipboard, std::vector<IncludedCommands> included)
    : app_(app), commands_(std::move(commands)), services_(std::move(services)),
      included_(std::move(included)), clipboard_(std::move(clipboard)) {
    list_.addItems(commandEntries_);
    addIncludedEntries(
        list_, includedEntries_, commands_.size(), [this](std::size_t id) { pickCommandEntry(id); },
        fixedEntryShortcuts);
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
    screens.addIncludedEntries(list, includedEntries, saved.records.size(),
                               [&screens](std::size_t id) { screens.pickRebuiltEntry(id); }, {});
    styleRebuiltMenu(list);
}

void Screens::addIncludedEntries(tui::List& list,
                                 std::vector<std::unique_ptr<CommandEntries>>& entries,
                                 std::size_t ownCount, std::function<void(std::size_t)> pick,
                                 std::u32string_view takenShortcuts) {
    std::size_t firstId = ownCount;
    for (const IncludedCommands& file : included_) {
        entries.push_back(std::make_unique<CommandEntries>(file.commands, pick, takenShortcuts,
                                                           firstId, file.origin));
        list.addItems(*entries.back());
        firstId += file.commands.size();
    }
}

bool Screens::refuseIncluded(tui::List& list, std::size_t ownCount, std::size_t commandId) {
    const std::optional<IncludedRecord> included = includedRecord(included_, ownCount, commandId);
    if (included)
        list.setTitle(comesFromTitle(*included));
    return included.has_value();
}

void Screens::addFixedEntries() {
    list_.addItem("Add Command", "", fixedEntryShortcuts[0],
                  [this] { pages_.switchToPage(newCommandFormPage); });
    list_.addItem("Toggle Delete", "", fixedEntryShortcuts[1],
                  [this] { toggleDeleteMode(deleteMode_, list_); });
    list_.addItem("Quit", "", fixedEntryShortcuts[2], [this] { app_.stop(); });
}

// F2 edits the current command entry, Ctrl+Y copies it (in the filter too: the
// filter line has no redo); in delete mode Ctrl+Z takes a deletion back.
bool Screens::mainMenuKey(const tui::Key& key) {
    if (key.isCtrl('y')) {
        copyCurrentEntry(list_, commands_);
        return true;
    }
    if (isEditKey(key)) {
        const std::optional<std::size_t> current = list_.shownCurrentItem();
        if (current && *current < commands_.size())
            openEditForm(*current, book_.record(*current), mainMenuPage);
        else if (current)
            refuseIncluded(list_, commands_.size(), *current);
        return true;
    }
    if (key.isCtrl('z') && deleteMode_) {
        undoDeletion(list_, book_, services_);
        return true;
    }
    return false;
}

bool Screens::rebuiltMenuKey(const tui::Key& key) {
    if (key.isCtrl('y')) {
        copyCurrentEntry(rebuilt_->list, rebuilt_->saved.records);
        return true;
    }
    if (!isEditKey(key))
        return false;
    const std::optional<std::size_t> current = rebuilt_->list.shownCurrentItem();
    if (!current || refuseIncluded(rebuilt_->list, rebuilt_->saved.records.size(), *current))
        return true;
    openEditForm(rebuilt_->saved.slots[*current], rebuilt_->saved.records[*current],
                 rebuiltMenuPage);
    return true;
}

// An entry past the records and the included ones is a fixed one: it has no line to copy.
void Screens::copyCurrentEntry(tui::List& list, const store::CommandList& records) {
    const std::optional<std::size_t> current = list.shownCurrentItem();
    if (!current || *current >= records.size() + includedCount(included_))
        return;
    const std::optional<IncludedRecord> included =
        includedRecord(included_, records.size(), *current);
    const store::CommandView record = included ? included->record : records[*current];
    const CopyOutcome outcome =
        copyLine(copiedLine(record), clipboard_,
                 [this](std::string_view sequence) { return app_.sendAfterFrame(sequence); });
    copyTitled_ = &list;
    titleBeforeCopy_ = list.title();
    list.setTitle(copyTitle(record.Name, outcome));
}

void Screens::restoreTitle() {
    if (copyTitled_ == nullptr)
        return;
    copyTitled_->setTitle(titleBeforeCopy_);
    copyTitled_ = nullptr;
}

void Screens::pickCommandEntry(std::size_t commandId) {
    if (deleteMode_) {
        if (!refuseIncluded(list_, commands_.size(), commandId))
            deleteCommand(commandId, commands_, list_, book_, services_);
        return;
    }
    const std::optional<IncludedRecord> included =
        includedRecord(included_, commands_.size(), commandId);
    run(included ? included->record : commands_[commandId], mainMenuPage);
}

// The rebuilt menu splits a command line as the main menu does, so a command
// just created runs as it will after a restart.
void Screens::pickRebuiltEntry(std::size_t commandId) {
    const store::CommandList& own = rebuilt_->saved.records;
    const std::optional<IncludedRecord> included = includedRecord(included_, own.size(), commandId);
    run(included ? included->record : own[commandId], rebuiltMenuPage);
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
    saveAndShowRebuiltMenu(book_.create(formRecord(state_)));
}

// A new form for every record: its options depend on the record's type. The
// form replaced is not running: F2 comes from a menu.
void Screens::openEditForm(std::size_t slot, store::CommandView record,
                           std::string_view returnPage) {
    auto form = std::make_unique<tui::Form>();
    editState_ = FormState{};
    editedRecord_ = store::Command(record);
    buildEditForm(*form, editState_, editedRecord_);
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
    saveAndShowRebuiltMenu(book_.edit(editedSlot_, editedRecord_, formRecord(editState_)));
}

// The file gets what the book holds now, merged with any change from outside,
// and the rebuilt menu shows exactly that. The menu replaced, if any, is not
// running: saves come from a form.
void Screens::saveAndShowRebuiltMenu(const store::CommandChange& change) {
    auto rebuilt = std::make_unique<RebuiltMenu>(saveChange(book_, change, services_), *this);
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
