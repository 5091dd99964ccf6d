#include "app/command_file.h"

#include "os/environment.h"
#include "store/command_store.h"

namespace velto::app {

std::optional<std::string> namedCommandFile(std::optional<std::string> given) {
    if (given)
        return given;
    std::optional<std::string> variable = os::getEnvironmentVariable(commandFileVariable);
    if (variable && variable->empty())
        return std::nullopt;
    return variable;
}

store::CommandList CommandFile::load() const {
    return path_ ? store::getAllCommandsAt(*path_) : store::getAllCommands();
}

void CommandFile::save(const store::CommandList& commands) const {
    if (path_)
        store::saveAllCommandsAt(*path_, commands);
    else
        store::saveAllCommands(commands);
}

std::string CommandFile::path() const {
    return path_ ? *path_ : store::getCommandsPath();
}

} // namespace velto::app
