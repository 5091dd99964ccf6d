#include "app/command_file.h"

#include "store/command_store.h"

namespace velto::app {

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
