#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menu/command_book.h"
#include "menu/command_entries.h"
#include "menu/delete_mode.h"
#include "menu/new_command_form.h"
#include "menu/services.h"
#include "menu/values_form.h"
#include "store/command.h"
#include "tui/app.h"
#include "tui/form.h"
#include "tui/key_hook.h"
#include "tui/keys_box.h"
#include "tui/list.h"
#include "tui/pages.h"

namespace velto::menu {

// The names of the pages in the stack.
inline constexpr std::string_view mainMenuPage = "defaultMenu";
inline constexpr std::string_view newCommandFormPage = "addForm";
inline constexpr std::string_view rebuiltMenuPage = "defaultMenuNew";
inline constexpr std::string_view editFormPage = "editForm";
inline constexpr std::string_view valuesFormPage = "valuesForm";

// The objects of the start-up routine and the actions that tie them together:
// the main menu with delete mode, the new-command form, the edit form, and the
// menu rebuilt after a save of either form. Everything lives until the program
// ends.
class Screens {
  public:
    // Builds the menu, the form and the page stack from the loaded records.
    Screens(tui::App& app, store::CommandList commands, Services services);
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // The root of the full-screen loop: the page stack, under the keys box of F1.
    tui::Widget& root() { return keysBox_; }
    tui::Pages& pages() { return pages_; }
    const tui::KeysBox& keysBox() const { return keysBox_; }

    tui::List& mainMenu() { return list_; }
    tui::Form& form() { return form_; }
    // The edit form last opened; none before.
    tui::Form* editForm() { return editForm_.get(); }
    // The values form last opened; none before.
    ValuesForm* valuesForm() { return valuesForm_.get(); }
    // The menu shown after a successful Create or edit; none before.
    tui::List* rebuiltMenu() { return rebuilt_ ? &rebuilt_->list : nullptr; }
    bool deleteMode() const { return deleteMode_; }
    // The records the menu shown now runs: the loaded ones, or once the menu
    // was rebuilt the list it saved.
    const store::CommandList& commands() const {
        return rebuilt_ ? rebuilt_->saved.records : commands_;
    }
    const FormState& formState() const { return state_; }

  private:
    // The menu that lists what was saved last, and for each entry the slot of
    // its record in the book.
    struct RebuiltMenu {
        RebuiltMenu(CommandBook::Saved saved, Screens& screens);
        CommandBook::Saved saved;
        CommandEntries entries;
        tui::List list;
        tui::KeyHook newFlex;
    };

    void addFixedEntries();
    bool mainMenuKey(const tui::Key& key);
    bool rebuiltMenuKey(const tui::Key& key);
    void pickCommandEntry(std::size_t commandId);
    void pickRebuiltEntry(std::size_t commandId);
    // Runs the record from a menu (shown as `page`), after asking for the values of
    // its parameters if it has any.
    void run(store::CommandView record, std::string_view page);
    void openValuesForm(store::CommandView record, std::string_view returnPage);
    void createCommand();
    void openEditForm(std::size_t slot, std::string_view returnPage);
    void saveEdit();
    void saveAndShowRebuiltMenu();
    tui::KeysBoxContent keysShown() const;

    tui::App& app_;
    store::CommandList commands_;
    Services services_;
    CommandBook book_{commands_};
    bool deleteMode_ = false;
    CommandEntries commandEntries_{commands_, [this](std::size_t id) { pickCommandEntry(id); },
                                   fixedEntryShortcuts};
    tui::List list_;
    tui::KeyHook flex_{list_, [this](const tui::Key& key) { return mainMenuKey(key); }};
    FormState state_;
    tui::Form form_;
    tui::Pages pages_;
    tui::KeysBox keysBox_{pages_, [this] { return keysShown(); }};
    // The edit form and what it edits; a new one for every F2.
    FormState editState_;
    std::unique_ptr<tui::Form> editForm_;
    std::size_t editedSlot_ = 0;
    std::string editReturnPage_;
    std::unique_ptr<RebuiltMenu> rebuilt_;
    // The values form and what it fills; a new one for every record that asks.
    std::unique_ptr<ValuesForm> valuesForm_;
    store::Command valuesRecord_; // the record the values form fills
    std::string filledLine_;      // the line run, alive until the launch returns
};

} // namespace velto::menu
