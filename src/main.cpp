/*
 * Parses the command line, picks one mode and returns that mode's result as the exit status. A
 * parse error ends the run before the options are used. The command file object is built ahead of
 * the switch and handed to the modes that work on commands.
 */
#include "app/command_file.h"
#include "app/modes.h"
#include "app/options.h"
#include "app/usage.h"
#include "os/environment.h"
#include "os/streams.h"

int main(int argc, char** argv) {
    using namespace velto;
    using app::Mode;

    const app::ParsedOptions parsed = app::parseOptions(os::programArguments(argc, argv));
    if (parsed.error) {
        app::reportError(*parsed.error);
        os::writeStandardError(app::tryHelpLine);
        return app::usageStatus;
    }
    const app::Options& options = parsed.options;
    const app::CommandFile file(app::namedCommandFile(options.commandFile));
    // Without a default label a compiler can report a mode that has no case; at run time such a
    // mode would open the menu.
    switch (options.mode) {
    case Mode::Help:
        return app::writeOutput(app::usageText());
    case Mode::Version:
        return app::writeOutput(app::versionLine());
    case Mode::List:
        return app::listCommands(file);
    case Mode::Run:
        return app::runCommand(file, options.runName, options.settings);
    case Mode::Add:
        return app::addCommand(file, options);
    case Mode::ImportSshConfig:
        return app::importSshConfig(file, options.sshConfigFile);
    case Mode::ShellInit:
        return app::writeOutput(app::keyBindingScript(options.shell));
    case Mode::Completion:
        return app::writeOutput(app::completionScript(options.shell));
    case Mode::Print:
        return app::showMenu(file, app::MenuPick::Print);
    // Leaves the switch for the return below, where the loop option decides whether the menu comes
    // back after a run.
    case Mode::Menu:
        break;
    }
    return app::showMenu(file, options.loop ? app::MenuPick::RunAndReturn : app::MenuPick::Run);
}
