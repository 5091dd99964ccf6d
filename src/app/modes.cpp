/*
 * Carries out the modes that work on the command file and turns their outcome into an exit status.
 * Records are read and saved through CommandFile, whose failures end the process inside the call,
 * so the code after a load or save deals with success alone. Running a record fills in its
 * parameters before the launch; adding and importing append to the loaded list and save it once.
 * Results go out through writeOutput and refusals through reportError, which keeps the two streams
 * apart. The menu is built anew in each round and learns of a pick through variables that its
 * launch callback captures.
 */
#include "app/modes.h"

#include <algorithm>
#include <iostream>
#include <string_view>

#include "app/exit_paths.h"
#include "app/list_line.h"
#include "app/menu_return.h"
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
#include "text/escape.h"
#include "text/quoted_name.h"
#include "tui/app.h"
#include "tui/enter_prompt.h"

namespace velto::app {

// The line feed is added after the escaping, so it still ends the line on a terminal. The outcome
// of the write is ignored.
void reportError(const std::string& message) {
    const std::string line = "velto: " + message;
    const bool terminal = os::isTerminal(os::StandardStream::Error);
    os::writeStandardError((terminal ? text::escapeForTerminal(line) : line) + '\n');
}

int writeOutput(std::string_view text) {
    if (const auto error = os::writeStandardOutput(text)) {
        reportError("write error: " + error->text);
        return 1;
    }
    return 0;
}

// One round of the loop is one menu: load the file, choose the launch callback for `pick`, run the
// app, then decide whether to end. Only RunAndReturn with a pick made comes round again.
int showMenu(const CommandFile& file, MenuPick pick) {
    // Stands outside the loop because the list and the screens of a round end with it, while the
    // next round still needs the picked record to find its entry.
    std::optional<store::Command> last;
    for (;;) {
        tui::App app;
        store::CommandList commands = file.load(); // a failure ends here, screen untouched
        // Has to be worked out before `commands` is moved into the screens below. The first round
        // has no earlier pick and starts at entry 0.
        const std::size_t current = last ? entryOfPick(commands, *last) : 0;
        // A failing save ends the program from inside a menu action; its fatal end gives
        // the terminal back first, and so do the ends no code path chooses.
        restoreTerminalOnEveryExit();

        menu::Services services;
        services.save = [&file](const store::CommandList& list) { file.save(list); };
        // The launch callback writes to these by reference while the app runs, so they must
        // outlive app.run. They are made anew in each round, so an earlier pick does not pass for
        // one in a later round.
        bool picked = false;
        int status = 0;
        if (pick == MenuPick::Print) {
            // A terminal would act on the stored control characters; a pipe gets the bytes.
            services.launch = [&picked, &status](store::CommandView record, bool) {
                const bool terminal = os::isTerminal(os::StandardStream::Output);
                // The result is kept for the return after the app has ended: a pick whose text
                // could not be written gives 1, not 0.
                status = writeOutput((terminal ? text::escapeForTerminal(record.Command)
                                               : std::string(record.Command)) +
                                     '\n');
                picked = true;
            };
        } else if (pick == MenuPick::RunAndReturn) {
            services.launch = [&](store::CommandView record, bool alwaysOneArgument) {
                last = store::Command(record);
                launch::launchCommand(
                    record.Name, record.Command, record.Type, alwaysOneArgument,
                    {os::StandardStream::Output, launch::FailureEnd::ErrorLineOnly});
                picked = true;
            };
        } else {
            services.launch = [](store::CommandView record, bool alwaysOneArgument) {
                launch::launchCommand(record.Name, record.Command, record.Type, alwaysOneArgument);
            };
        }
        menu::Screens screens(app, std::move(commands), std::move(services));
        screens.mainMenu().setCurrentItem(current);
        app.setRoot(&screens.root());
        if (const auto error = app.run()) {
            reportError(*error);
            return 2;
        }
        // Leaving --print without a pick is a cancel, as in other pickers: a script's
        // `$(velto --print) || return` tells it from a pick.
        if (pick == MenuPick::Print)
            return picked ? status : cancelledPickStatus;
        // No pick here means that the menu was left, so --loop ends too instead of prompting for
        // Enter.
        if (pick == MenuPick::Run || !picked)
            return 0;
        os::writeStandardOutput(returnPromptLine);
        if (tui::waitForEnter() == tui::EnterAnswer::Interrupt)
            return 0;
    }
}

int listCommands(const CommandFile& file) {
    const store::CommandList commands = file.load();
    const bool escape = os::isTerminal(os::StandardStream::Output);
    // Gathered first and written in one call, so a single result decides the exit status.
    std::string lines;
    for (const store::CommandView record : commands)
        lines += listLine(record, escape);
    return writeOutput(lines);
}

namespace {

// A value asked for on the terminal; none at the end of the input.
std::optional<std::string> askForValue(const std::string& parameter) {
    // The question goes to standard error, so that a redirected standard output does not receive
    // it.
    os::writeStandardError("velto: value for " + text::quotedName(parameter) + ": ");
    std::string value;
    // This fails at the end of the input when nothing was read. A last line without a line feed
    // still counts, and a bare Enter gives an empty value, not a missing one.
    if (!std::getline(std::cin, value))
        return std::nullopt;
    // getline removes the line feed only, so a line ended by CR LF arrives as "web\r" and becomes
    // "web" here.
    if (!value.empty() && value.back() == '\r')
        value.pop_back();
    return value;
}

// The record's line with its parameters filled in, or the exit status of a refusal.
struct FilledLine {
    std::string line;
    // 0 means that `line` is ready to launch; otherwise this is the exit status and `line` is
    // empty.
    int refusal = 0;
};

// A parameter that the settings step leaves without a value is asked for, and each value has to
// pass valueRefusal whatever its source. The first failure returns status 2, so no partly filled
// line is handed on.
FilledLine fillLine(store::CommandView record, const std::vector<ParameterSetting>& settings) {
    // Only a Shell record's text is read for parameters. Other types give an empty line here, and
    // the last return then hands back their command unchanged, with any braces in it.
    const launch::ParameterizedLine line(record.Type == launch::shellType ? record.Command : "");
    const ParameterValues found = valuesFromSettings(line, settings, record.Name);
    if (found.error) {
        reportError(*found.error);
        return {{}, 2};
    }
    std::vector<std::string> values;
    // When standard input is no terminal, a missing value is refused, so a script does not stop at
    // a question and its piped input is not taken for an answer.
    const bool mayAsk = os::isTerminal(os::StandardStream::Input);
    // Index i means the same parameter in `found.values` and in `line.parameters()`, and `values`
    // is built in that order for `line.filled`.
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
    // The first record with the name decides: its refusal or its outcome is returned, and later
    // records of the same name are not tried.
    for (const store::CommandView record : commands) {
        if (record.Name == name) {
            const FilledLine filled = fillLine(record, settings);
            if (filled.refusal != 0)
                return filled.refusal;
            // Standard output is the command's alone, and nobody waits for a key.
            const launch::ChildOutcome outcome = launch::launchCommand(
                record.Name, filled.line, record.Type, false,
                {os::StandardStream::Error, launch::FailureEnd::ErrorLineOnly});
            return launch::exitStatusOf(outcome);
        }
    }
    reportError("no command named " + text::quotedName(name));
    return usageStatus;
}

int addCommand(const CommandFile& file, const Options& options) {
    store::CommandList commands = file.loadIfPresent();
    // Checked before the new record is appended, since afterwards the name would always be found.
    // A taken name is no refusal: the record is added behind the older one, and runCommand picks
    // the first of a name.
    const bool nameTaken =
        std::any_of(commands.begin(), commands.end(),
                    [&](store::CommandView record) { return record.Name == options.addName; });
    commands.push_back(store::CommandView{options.addName, options.addCommand, options.addType});
    // A failed save ends the program here, so the line that says "added" is written only after a
    // save that worked.
    file.saveOrCreate(commands);
    return writeOutput("velto: added " + text::quotedName(options.addName) +
                       (nameTaken ? " (a command with this name exists)\n" : "\n"));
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
    const store::SshConfigHosts hosts =
        store::sshHostAliases(content, configPath, *folders, store::systemSshConfigFiles());
    // Skipped patterns and includes are reported on standard error, but they neither stop the
    // import nor change its exit status.
    for (const std::string& pattern : hosts.notHostNames)
        reportError("skipped Host \"" + pattern + "\": not a host name");
    for (const std::string& path : hosts.tooDeep)
        reportError("skipped Include \"" + path + "\": nested more than " +
                    std::to_string(store::maximumIncludeDepth) + " levels deep");

    // Loaded only after the ssh configuration was read, so a missing home folder or an unreadable
    // configuration returns before the command file is opened.
    store::CommandList commands = file.loadIfPresent();
    const store::CommandList added = sshRecordsToAdd(commands, hosts.aliases);
    // With nothing to add the command file is neither rewritten nor created, but the report below
    // is still written.
    if (!added.empty()) {
        for (const store::CommandView record : added)
            commands.push_back(record);
        file.saveOrCreate(commands);
    }
    return writeOutput(importReport(added, configPath));
}

} // namespace velto::app
