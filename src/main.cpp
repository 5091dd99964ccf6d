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
        return 2;
    }
    const app::Options& options = parsed.options;
    const app::CommandFile file(options.commandFile, app::includedFilePaths(options.includedFiles));
    switch (options.mode) {
    case Mode::Help:
        os::writeStandardOutput(app::usageText());
        return 0;
    case Mode::Version:
        os::writeStandardOutput(app::versionLine());
        return 0;
    case Mode::List:
        return app::listCommands(file);
    case Mode::Run:
        return app::runCommand(file, options.runName);
    case Mode::ImportSshConfig:
        return app::importSshConfig(file, options.sshConfigFile);
    case Mode::Print:
        return app::showMenu(file, true);
    case Mode::Menu:
        break;
    }
    return app::showMenu(file, false);
}
