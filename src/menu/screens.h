#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "menu/command_entries.h"
#include "menu/delete_mode.h"
#include "menu/new_command_form.h"
#include "menu/services.h"
#include "store/command.h"
#include "tui/app.h"
#include "tui/flex.h"
#include "tui/form.h"
#include "tui/list.h"
#include "tui/pages.h"

namespace velto::menu {

// The names of the pages in the stack.
inline constexpr std::string_view mainMenuPage = "defaultMenu";
inline constexpr std::string_view newCommandFormPage = "addForm";
inline constexpr std::string_view rebuiltMenuPage = "defaultMenuNew";

// The objects of the start-up routine and the actions that tie them together:
// the main menu with delete mode, the new-command form, and the menu rebuilt
// after a Create. Everything lives until the program ends.
class Screens {
  public:
    // Builds the menu, the form and the page stack from the loaded records.
    Screens(tui::App& app, store::CommandList commands, Services services);
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // The page stack: the root of the full-screen loop.
    tui::Pages& pages() { return pages_; }

    tui::List& mainMenu() { return list_; }
    tui::Form& form() { return form_; }
    // The menu shown after a successful Create; none before.
    tui::List* rebuiltMenu() { return rebuiltMenu_.get(); }
    bool deleteMode() const { return deleteMode_; }
    // The records the menu shown now runs: the loaded ones, or after a Create
    // the list it saved.
    const store::CommandList& commands() const { return rebuiltMenu_ ? savedCommands_ : commands_; }
    const FormState& formState() const { return state_; }

  private:
    void addFixedEntries();
    void pickCommandEntry(std::size_t commandId);
    void pickRebuiltEntry(std::size_t commandId);
    void createCommand();

    tui::App& app_;
    store::CommandList commands_;
    Services services_;
    DeletedNames deleted_;
    bool deleteMode_ = false;
    CommandEntries commandEntries_{commands_, [this](std::size_t id) { pickCommandEntry(id); }};
    tui::List list_;
    tui::Flex flex_{list_};
    FormState state_;
    tui::Form form_;
    tui::Pages pages_;
    // Built by a successful Create, which happens at most once a run.
    store::CommandList savedCommands_;
    std::unique_ptr<CommandEntries> rebuiltEntries_;
    std::unique_ptr<tui::List> rebuiltMenu_;
    std::unique_ptr<tui::Flex> newFlex_;
};

} // namespace velto::menu
