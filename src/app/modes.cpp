#include "app/modes.h"

#include <algorithm>
#include <iostream>
#include <ostream>

#include "app/exit_paths.h"
#include "app/list_line.h"
#include "app/parameter_values.h"
#include "app/ssh_import.h"
#include "launch/exit_status.h"
#include "launch/launch.h"
#include "launch/line_parameters.h"
#include "launch/shell.h"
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
    // A failing save ends the program from inside a menu action; its fatal end gives the
    // terminal back first, and so do the ends no code path chooses.
    restoreTerminalOnEveryExit();

    menu::Services services;
    services.save = [&file](const store::CommandList& list) { file.save(list); };
    if (printPick) {
        services.launch = [](store::CommandView record, bool) {
            os::writeStandardOutput(std::string(record.Command) + '\n');
        };
    } else {
        services.launch = [](store::CommandView record, bool alwaysOneArgument) {
            launch::launchCommand(record.Name, record.Command, record.Type, alwaysOneArgument);
        };
    }
    menu::Screens screens(app, std::move(commands), std::move(services));
    app.setRoot(&screens.root());
    if (const auto error = app.run()) {
        reportError(*error);
        return 2;
    }
    return 0;
}

int listCommands(const CommandFile& file) {
    const store::CommandList commands = file.load();
    const bool escape = os::isTerminal(os::StandardStream::Output);
    std::ostream& out = os::standardOutput();
    for (const store::CommandView record : commands)
        out << listLine(record, escape);
    out << std::flush;
    return 0;
}

namespace {

// A value asked for on the terminal; none at the end of the input.
std::optional<std::string> askForValue(const std::string& parameter) {
    os::writeStandardError("velto: value for " + text::quotedName(parameter) + ": ");
    std::string value;
    if (!std::getline(std::cin, value))
        return std::nullopt;
    if (!value.empty() && value.back() == '\r')
        value.pop_back();
    return value;
}

// The record's line with its parameters filled in, or the exit status of a refusal.
struct FilledLine {
    std::string line;
    int refusal = 0;
};

FilledLine fillLine(store::CommandView record, const std::vector<ParameterSetting>& settings) {
    const launch::ParameterizedLine line(record.Type == launch::shellType ? record.Command : "");
    const ParameterValues found = valuesFromSettings(line, settings, record.Name);
    if (found.error) {
        reportError(*found.error);
        return {{}, 2};
    }
    std::vector<std::string> values;
    const bool mayAsk = os::isTerminal(os::StandardStream::Input);
    for (std::size_t i = 0; i < found.values.size(); ++i) {
        const std::string& name = line.parameters()[i].name;
        std::optional<std::string> value = found.values[i];
        if (!value && mayAsk)
            value = askForValue(name);
        if (!value) {
            reportError("no value for parameter " + text::quotedName(name));
            return {{}, 2};
        }
        if (const auto why = launch::valueRefusal(*value)) {
            reportError("the value of " + text::quotedName(name) + " " + std::string(*why));
            return {{}, 2};
        }
        values.push_back(std::move(*value));
    }
    return {line.hasParameters() ? line.filled(values) : std::string(record.Command), 0};
}

} // namespace

int runCommand(const CommandFile& file, const std::string& name,
               const std::vector<ParameterSetting>& settings) {
    const store::CommandList commands = file.load();
    for (const store::CommandView record : commands) {
        if (record.Name == name) {
            const FilledLine filled = fillLine(record, settings);
            if (filled.refusal != 0)
                return filled.refusal;
            const launch::ChildOutcome outcome =
                launch::launchCommand(record.Name, filled.line, record.Type, false);
            return launch::exitStatusOf(outcome);
        }
    }
    reportError("no command named " + text::quotedName(name));
    return 1;
}

int addCommand(const CommandFile& file, const Options& options) {
    store::CommandList commands = file.loadIfPresent();
    const bool nameTaken =
        std::any_of(commands.begin(), commands.end(),
                    [&](store::CommandView record) { return record.Name == options.addName; });
    commands.push_back(store::CommandView{options.addName, options.addCommand, options.addType});
    file.saveOrCreate(commands);
    os::writeStandardOutput("velto: added " + text::quotedName(options.addName) +
                            (nameTaken ? " (a command with this name exists)\n" : "\n"));
    return 0;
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

    store::CommandList commands = file.loadIfPresent();
    const store::CommandList added = sshRecordsToAdd(commands, aliases);
    if (!added.empty()) {
        for (const store::CommandView record : added)
            commands.push_back(record);
        file.saveOrCreate(commands);
    }
    os::standardOutput() << importReport(added, configPath) << std::flush;
    return 0;
}

} // namespace velto::app
