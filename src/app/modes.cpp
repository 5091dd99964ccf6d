#include "app/modes.h"

#include <ostream>

#include "app/exit_paths.h"
#include "app/list_line.h"
#include "app/ssh_import.h"
#include "launch/exit_status.h"
#include "launch/launch.h"
#include "menu/screens.h"
#include "menu/services.h"
#include "os/streams.h"
#include "store/command_store.h"
#include "store/ssh_config_files.h"
#include "text/quoted_name.h"
#include "tui/app.h"

namespace velto::app {

void reportError(const std::string& message) {
    os::writeStandardError("velto: " + message + '\n');
}

int showMenu(const CommandFile& file, bool printPick) {
    tui::App app;
    store::CommandList commands = file.load(); // a failure ends here, screen untouched
    std::vector<menu::IncludedCommands> included = file.loadIncluded();
    // A failing save ends the program from inside a menu action; its fatal end gives the
    // terminal back first, and so do the ends no code path chooses.
    restoreTerminalOnEveryExit();

    menu::Services services;
    services.save = [&file](const store::CommandList& intended,
                            const store::CommandChange& change) {
        return file.save(intended, change);
    };
    if (printPick) {
        services.launch = [](store::CommandView record, bool) {
            os::writeStandardOutput(std::string(record.Command) + '\n');
        };
    } else {
        services.launch = [](store::CommandView record, bool alwaysOneArgument) {
            launch::launchCommand(record.Name, record.Command, record.Type, alwaysOneArgument);
        };
    }
    menu::Screens screens(app, std::move(commands), std::move(services), std::move(included));
    app.setRoot(&screens.root());
    if (const auto error = app.run()) {
        reportError(*error);
        return 2;
    }
    return 0;
}

// With included files, each line ends with the file its record comes from.
int listCommands(const CommandFile& file) {
    const store::CommandList commands = file.load();
    const std::vector<menu::IncludedCommands> included = file.loadIncluded();
    const bool escape = os::isTerminal(os::StandardStream::Output);
    const bool withFile = !included.empty();
    std::ostream& out = os::standardOutput();
    const std::string ownPath = withFile ? file.path() : std::string();
    for (const store::CommandView record : commands)
        out << listLine(record, escape,
                        withFile ? std::optional<std::string_view>(ownPath) : std::nullopt);
    for (std::size_t i = 0; i < included.size(); ++i) {
        for (const store::CommandView record : included[i].commands)
            out << listLine(record, escape, file.includedPaths()[i]);
    }
    out << std::flush;
    return 0;
}

int runCommand(const CommandFile& file, const std::string& name) {
    const store::CommandList commands = file.load();
    const std::vector<menu::IncludedCommands> included = file.loadIncluded();
    std::vector<const store::CommandList*> lists{&commands};
    for (const menu::IncludedCommands& shared : included)
        lists.push_back(&shared.commands);
    for (const store::CommandList* list : lists) {
        for (const store::CommandView record : *list) {
            if (record.Name == name) {
                const launch::ChildOutcome outcome =
                    launch::launchCommand(record.Name, record.Command, record.Type, false);
                return launch::exitStatusOf(outcome);
            }
        }
    }
    reportError("no command named " + text::quotedName(name));
    return 1;
}

int importSshConfig(const CommandFile& file, const std::optional<std::string>& sshConfig) {
    const std::optional<store::SshConfigFolders> folders = store::userSshConfigFolders();
    if (!folders) {
        reportError("no home folder to find the ssh folder in: " +
                    std::string(store::homeFolderVariable()) + " is not set");
        return 1;
    }
    const std::string configPath = sshConfig.value_or(store::userSshConfigPath(*folders));
    std::string content;
    if (const auto error = store::readSshConfig(configPath, content)) {
        reportError(*error);
        return 1;
    }
    const std::vector<std::string> aliases =
        store::sshHostAliases(content, *folders, store::systemSshConfigFiles());

    // The hosts are compared with what the file holds under its lock, so that a menu
    // saving meanwhile neither loses them nor is lost.
    store::CommandList added;
    file.update(store::MissingFile::IsEmpty,
                [&](const store::CommandList& current) -> std::optional<store::CommandList> {
                    added = sshRecordsToAdd(current, aliases);
                    if (added.empty())
                        return std::nullopt;
                    store::CommandList commands = current;
                    for (const store::CommandView record : added)
                        commands.push_back(record);
                    return commands;
                });
    os::standardOutput() << importReport(added, configPath) << std::flush;
    return 0;
}

} // namespace velto::app
